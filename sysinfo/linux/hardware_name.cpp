#include "hardware_name.h"

#include <sys/stat.h>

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

// Pads with zeros, so 0x46d gives "046d"; 16 bits need at most four digits, which fit the buffer
// with their terminator.
std::string hex4(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

// The PCI function or USB device `files` is open on, whose path is `dir`.
std::optional<HardwareId> hardware_in(const DirReader& files, const std::filesystem::path& dir) {
    // The bus first: most directories asked about are neither.
    const auto subsystem = files.link_name("subsystem");
    if (subsystem == "pci") {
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
        auto vendor = read_id(files, "idVendor");
        auto product = read_id(files, "idProduct");
        if (!vendor || !product) return std::nullopt;
        return HardwareId{HardwareId::Bus::usb, *vendor, *product, std::nullopt, std::nullopt, dir};
    }
    return std::nullopt;
}

}  // namespace

std::optional<HardwareId> find_hardware(const Root& root, const std::filesystem::path& device_dir) {
    // Most often the device itself (a PCI function).
    DirReader here(device_dir);
    if (!here.is_open()) return std::nullopt;
    if (auto id = hardware_in(here, device_dir)) return id;
    // Up the devices tree from the folder itself, whatever links led to it: the parent of an
    // open folder is its parent there, and a path through ".." names it for the kernel as the
    // links' targets do. Not out of the tree (a handful of levels at most in practice).
    struct stat top {};
    struct stat at {};
    const bool has_top = ::stat((root / "/sys/devices").c_str(), &top) == 0;
    if (!here.stat_self(at)) return std::nullopt;
    auto same = [](const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    };
    std::filesystem::path dir = device_dir;
    for (int depth = 0; depth < 16; ++depth) {
        DirReader parent(here, "..");
        struct stat up {};
        // The top of the devices tree is no device; the file system's root is its own parent.
        if (!parent.stat_self(up) || (has_top && same(up, top)) || same(up, at)) break;
        dir /= "..";
        if (auto id = hardware_in(parent, dir)) return id;
        here = std::move(parent);
        at = up;
    }
    return std::nullopt;
}

std::string HardwareNames::name(const HardwareId& id) {
    // An absent subsystem id becomes -1, outside 0 to 65535, so it differs from a real 0. The
    // directory is not in the key: devices with equal ids share the name made for the first.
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
    // A nullopt answer is stored too, so an unknown vendor is not looked up again.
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
    // A database device name wins, even without a maker; the device's own strings and the bare ids
    // are fallbacks.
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

// Runs only when name() finds no entry; vendor() has its own cache, so another device of the same
// maker needs just the device lookup.
std::string HardwareNames::lookup(const HardwareId& id) {
    return compose(vendor(id), device_of(names_, id), id);
}

}  // namespace sysinfo::lnx
