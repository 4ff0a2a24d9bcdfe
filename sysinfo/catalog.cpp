#include "catalog.h"

#include <algorithm>

namespace sysinfo {

const std::vector<CatalogEntry>& catalog() {
    static const std::vector<CatalogEntry> entries = {
        {NAMESPACE_DEFAULT, "Win32_ComputerSystem", {"Model"}, std::nullopt},
        {NAMESPACE_DEFAULT, "Win32_BIOS", {"SerialNumber"}, std::nullopt},
        {NAMESPACE_DEFAULT, "Win32_BaseBoard", {"Manufacturer", "Product"}, std::nullopt},
        {NAMESPACE_DEFAULT, "Win32_Processor", {"Name"}, std::nullopt},
        {NAMESPACE_DEFAULT,
         "Win32_VideoController",
         {"Name", "AdapterRAM", "CurrentHorizontalResolution", "CurrentVerticalResolution"},
         std::nullopt},
        {NAMESPACE_DEFAULT, "Win32_PnPEntity", {"Service", "Caption"}, std::nullopt},
        {NAMESPACE_DEFAULT, "Win32_USBController", {"Name"}, std::nullopt},
        {NAMESPACE_DEFAULT,
         "Win32_NetworkAdapter",
         {"AdapterType", "Name", "InterfaceIndex", "NetConnectionID", "NetConnectionStatus"},
         std::nullopt},
        {NAMESPACE_DEFAULT,
         "Win32_NetworkAdapterConfiguration",
         {"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet", "DefaultIPGateway",
          "DNSServerSearchOrder"},
         Filter{"IPEnabled", true}},
        {NAMESPACE_DEFAULT, "Win32_Battery", {"EstimatedChargeRemaining"}, std::nullopt},
        {NAMESPACE_DEFAULT, "Win32_PnPSignedDriver", {"DeviceName", "DriverVersion"}, std::nullopt},
        {NAMESPACE_WMI,
         "WmiMonitorBasicDisplayParams",
         {"MaxHorizontalImageSize", "MaxVerticalImageSize"},
         std::nullopt},
        {NAMESPACE_STORAGE, "MSFT_PhysicalDisk", {"MediaType", "Size"}, std::nullopt},
    };
    return entries;
}

std::vector<std::string_view> catalog_namespaces() {
    std::vector<std::string_view> out;
    for (const auto& entry : catalog()) {
        if (std::find(out.begin(), out.end(), entry.name_space) == out.end())
            out.push_back(entry.name_space);
    }
    return out;
}

}  // namespace sysinfo
