/*
 * Holds the table of WMI classes and properties and answers two questions from it: the CIM type of
 * a property, and which namespaces occur. Both lookups walk the same entries in table order, so
 * that order decides which entry answers first and how the namespaces are listed.
 */
#include "catalog.h"

#include <algorithm>

namespace sysinfo {

namespace {
// Views of string literals, which last for the whole run, so entries can hold them and cim_type
// can return them without copying.
constexpr std::string_view STRING = "string";
constexpr std::string_view STRINGS = "string[]";
constexpr std::string_view BOOLEAN = "boolean";
constexpr std::string_view UINT8 = "uint8";
constexpr std::string_view UINT16 = "uint16";
constexpr std::string_view UINT32 = "uint32";
constexpr std::string_view UINT64 = "uint64";
}  // namespace

const std::vector<CatalogEntry>& catalog() {
    // Built once, at the first call, and constant from then on. Types go with properties by
    // position, so a property added or moved needs the same change in the type list: AdapterRAM is
    // second in Win32_VideoController, and so is its UINT32. Only
    // Win32_NetworkAdapterConfiguration has a filter, so only it ends with a filter type.
    static const std::vector<CatalogEntry> entries = {
        {NAMESPACE_DEFAULT, "Win32_ComputerSystem", {"Model"}, std::nullopt, {STRING}},
        {NAMESPACE_DEFAULT, "Win32_BIOS", {"SerialNumber"}, std::nullopt, {STRING}},
        {NAMESPACE_DEFAULT,
         "Win32_BaseBoard",
         {"Manufacturer", "Product"},
         std::nullopt,
         {STRING, STRING}},
        {NAMESPACE_DEFAULT, "Win32_Processor", {"Name"}, std::nullopt, {STRING}},
        {NAMESPACE_DEFAULT,
         "Win32_VideoController",
         {"Name", "AdapterRAM", "CurrentHorizontalResolution", "CurrentVerticalResolution"},
         std::nullopt,
         {STRING, UINT32, UINT32, UINT32}},
        {NAMESPACE_DEFAULT,
         "Win32_PnPEntity",
         {"Service", "Caption"},
         std::nullopt,
         {STRING, STRING}},
        {NAMESPACE_DEFAULT, "Win32_USBController", {"Name"}, std::nullopt, {STRING}},
        {NAMESPACE_DEFAULT,
         "Win32_NetworkAdapter",
         {"AdapterType", "Name", "InterfaceIndex", "NetConnectionID", "NetConnectionStatus",
          "PhysicalAdapter", "PNPDeviceID"},
         std::nullopt,
         {STRING, STRING, UINT32, STRING, UINT16, BOOLEAN, STRING}},
        {NAMESPACE_DEFAULT,
         "Win32_NetworkAdapterConfiguration",
         {"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet", "DefaultIPGateway",
          "DNSServerSearchOrder"},
         Filter{"IPEnabled", true},
         {UINT32, STRING, STRINGS, STRINGS, STRINGS, STRINGS},
         BOOLEAN},
        {NAMESPACE_DEFAULT, "Win32_Battery", {"EstimatedChargeRemaining"}, std::nullopt, {UINT16}},
        {NAMESPACE_DEFAULT,
         "Win32_PnPSignedDriver",
         {"DeviceName", "DriverVersion"},
         std::nullopt,
         {STRING, STRING}},
        {NAMESPACE_WMI,
         "WmiMonitorBasicDisplayParams",
         {"MaxHorizontalImageSize", "MaxVerticalImageSize", "InstanceName"},
         std::nullopt,
         {UINT8, UINT8, STRING}},
        {NAMESPACE_WMI,
         "WmiMonitorConnectionParams",
         {"InstanceName", "VideoOutputTechnology"},
         std::nullopt,
         {STRING, UINT32}},
        {NAMESPACE_WMI,
         "MSNdis_PhysicalMediumType",
         {"InstanceName", "NdisPhysicalMediumType"},
         std::nullopt,
         {STRING, UINT32}},
        {NAMESPACE_STORAGE,
         "MSFT_PhysicalDisk",
         {"MediaType", "Size"},
         std::nullopt,
         {UINT16, UINT64}},
    };
    return entries;
}

std::string_view cim_type(std::string_view class_name, std::string_view property) {
    for (const auto& entry : catalog()) {
        // The namespace is not compared. A class listed twice would be answered by the first entry
        // that has the property.
        if (!same_name(entry.class_name, class_name)) continue;
        // Stops at the end of the shorter list, so a property without a type beside it is passed
        // over, not read beyond the end.
        for (std::size_t i = 0; i < entry.properties.size() && i < entry.cim_types.size(); ++i)
            if (same_name(entry.properties[i], property)) return entry.cim_types[i];
        // The filter property stands outside `properties`: IPEnabled is not found by the loop
        // above and gets its "boolean" here.
        if (entry.filter && same_name(entry.filter->property, property))
            return entry.filter_cim_type;
    }
    return {};
}

std::vector<std::string_view> catalog_namespaces() {
    std::vector<std::string_view> out;
    for (const auto& entry : catalog()) {
        // A search of the result so far keeps the order of first appearance, which a sorted set
        // would lose.
        if (std::find(out.begin(), out.end(), entry.name_space) == out.end())
            out.push_back(entry.name_space);
    }
    return out;
}

}  // namespace sysinfo
