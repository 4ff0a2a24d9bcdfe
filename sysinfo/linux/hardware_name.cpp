#include "hardware_name.h"

#include <cstdio>
#include <system_error>

namespace sysinfo::lnx {
namespace {

// sysfs ids are hex, "0x8086" for PCI and "046d" for USB.
std::optional<std::uint16_t> read_id(const std::filesystem::path& file) {
    auto line = read_line(file);
    if (!line) return std::nullopt;
    std::string text = *line;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.erase(0, 2);
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint16_t>(value);
}

std::string hex4(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

}  // namespace

std::optional<HardwareId> hardware_at(const std::filesystem::path& dir) {
    auto subsystem = link_name(dir / "subsystem");
    if (subsystem == "pci") {
        auto vendor = read_id(dir / "vendor");
        auto device = read_id(dir / "device");
        if (!vendor || !device) return std::nullopt;
        return HardwareId{HardwareId::Bus::pci, *vendor, *device,
                          read_id(dir / "subsystem_vendor"),
                          read_id(dir / "subsystem_device"), dir};
    }
    if (subsystem == "usb") {
        // USB interfaces share the subsystem but have no idVendor.
        auto vendor = read_id(dir / "idVendor");
        auto product = read_id(dir / "idProduct");
        if (!vendor || !product) return std::nullopt;
        return HardwareId{HardwareId::Bus::usb, *vendor, *product, std::nullopt, std::nullopt, dir};
    }
    return std::nullopt;
}

std::optional<HardwareId> find_hardware(const std::filesystem::path& device_dir) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::canonical(device_dir, ec);
    if (ec) return std::nullopt;
    // Walk up, but not out of the devices tree (a handful of levels at most in practice).
    for (int depth = 0; depth < 16 && dir.has_relative_path(); ++depth) {
        if (dir.filename() == "devices") break;
        if (auto id = hardware_at(dir)) return id;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

std::string hardware_name(DeviceNames& names, const HardwareId& id) {
    bool pci = id.bus == HardwareId::Bus::pci;
    auto vendor = pci ? names.pci_vendor(id.vendor) : names.usb_vendor(id.vendor);
    auto device = pci ? names.pci_device(id.vendor, id.device, id.subvendor, id.subdevice)
                      : names.usb_product(id.vendor, id.device);
    if (device) return vendor ? *vendor + ' ' + *device : *device;
    if (!pci) {
        // Devices report their own strings; the database may simply not know them yet.
        auto product = read_line(id.dir / "product");
        if (product) {
            auto maker = read_line(id.dir / "manufacturer");
            return maker ? *maker + ' ' + *product : *product;
        }
    }
    std::string ids = hex4(id.vendor) + ':' + hex4(id.device);
    if (vendor) return *vendor + (pci ? " PCI device " : " USB device ") + ids;
    return (pci ? "PCI device " : "USB device ") + ids;
}

}  // namespace sysinfo::lnx
