#include "hardware_name.h"

#include <cstdio>
#include <system_error>

#include "pci.h"

namespace sysinfo::lnx {
namespace {

// sysfs ids are hex, "0x8086" for PCI and "046d" for USB.
std::optional<std::uint16_t> read_id(const DirReader& dir, const char* name) {
    auto value = dir.read_hex(name, 4);
    if (!value) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

std::string hex4(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

}  // namespace

std::optional<HardwareId> hardware_at(const std::filesystem::path& dir) {
    // The bus first, by the full path: most directories asked about are neither.
    auto subsystem = link_name(dir / "subsystem");
    if (subsystem == "pci") {
        const DirReader files(dir);
        PciFunction f;
        if (read_pci_uevent(files, f))
            return HardwareId{HardwareId::Bus::pci, f.vendor,    f.device,
                              f.subvendor,          f.subdevice, dir};
        auto vendor = read_id(files, "vendor");
        auto device = read_id(files, "device");
        if (!vendor || !device) return std::nullopt;
        return HardwareId{HardwareId::Bus::pci,
                          *vendor,
                          *device,
                          read_id(files, "subsystem_vendor"),
                          read_id(files, "subsystem_device"),
                          dir};
    }
    if (subsystem == "usb") {
        // USB interfaces share the subsystem but have no idVendor.
        const DirReader files(dir);
        auto vendor = read_id(files, "idVendor");
        auto product = read_id(files, "idProduct");
        if (!vendor || !product) return std::nullopt;
        return HardwareId{HardwareId::Bus::usb, *vendor, *product, std::nullopt, std::nullopt, dir};
    }
    return std::nullopt;
}

std::optional<HardwareId> find_hardware(const std::filesystem::path& device_dir) {
    // Most often the device itself (a PCI function): no need to resolve the whole path.
    if (auto id = hardware_at(device_dir)) return id;
    auto resolved = real_path(device_dir);
    if (!resolved) return std::nullopt;
    std::filesystem::path dir = std::move(*resolved);
    // Walk up, but not out of the devices tree (a handful of levels at most in practice).
    for (int depth = 0; depth < 16 && dir.has_relative_path(); ++depth) {
        if (dir.filename() == "devices") break;
        if (auto id = hardware_at(dir)) return id;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

std::string HardwareNames::name(const HardwareId& id) {
    auto key = std::make_tuple(static_cast<int>(id.bus), id.vendor, id.device,
                               id.subvendor ? int{*id.subvendor} : -1,
                               id.subdevice ? int{*id.subdevice} : -1);
    auto it = names_by_id_.find(key);
    if (it == names_by_id_.end()) it = names_by_id_.emplace(key, lookup(id)).first;
    return it->second;
}

std::optional<std::string> HardwareNames::vendor(const HardwareId& id) {
    auto key = std::make_pair(static_cast<int>(id.bus), int{id.vendor});
    auto it = vendors_.find(key);
    if (it == vendors_.end()) {
        bool pci = id.bus == HardwareId::Bus::pci;
        it =
            vendors_.emplace(key, pci ? names_.pci_vendor(id.vendor) : names_.usb_vendor(id.vendor))
                .first;
    }
    return it->second;
}

namespace {

std::string compose(const std::optional<std::string>& maker,
                    const std::optional<std::string>& device, const HardwareId& id) {
    bool pci = id.bus == HardwareId::Bus::pci;
    if (device) return maker ? *maker + ' ' + *device : *device;
    if (!pci) {
        // Devices report their own strings; the database may simply not know them yet.
        if (auto product = read_line(id.dir / "product")) {
            auto own_maker = read_line(id.dir / "manufacturer");
            return own_maker ? *own_maker + ' ' + *product : *product;
        }
    }
    std::string ids = hex4(id.vendor) + ':' + hex4(id.device);
    if (maker) return *maker + (pci ? " PCI device " : " USB device ") + ids;
    return (pci ? "PCI device " : "USB device ") + ids;
}

std::optional<std::string> device_of(DeviceNames& names, const HardwareId& id) {
    return id.bus == HardwareId::Bus::pci
               ? names.pci_device(id.vendor, id.device, id.subvendor, id.subdevice)
               : names.usb_product(id.vendor, id.device);
}

}  // namespace

std::string hardware_name(DeviceNames& names, const HardwareId& id) {
    bool pci = id.bus == HardwareId::Bus::pci;
    return compose(pci ? names.pci_vendor(id.vendor) : names.usb_vendor(id.vendor),
                   device_of(names, id), id);
}

std::string HardwareNames::lookup(const HardwareId& id) {
    return compose(vendor(id), device_of(names_, id), id);
}

}  // namespace sysinfo::lnx
