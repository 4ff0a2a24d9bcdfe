/*
 * Builds the list of USB devices, each holding its interfaces, from one flat sysfs directory where
 * both appear side by side. A single pass splits the entries: names with a colon become
 * interfaces, gathered in a map under their device's name, and the others become devices if both
 * ids can be read. Interfaces are attached only after that pass, so it does not matter which of
 * the two the directory lists first. Both levels are then sorted by the numbers in their names.
 */
#include "usb_tree.h"

#include <algorithm>
#include <limits>
#include <map>

namespace sysinfo::lnx {
namespace {

// Any number of digits, as long as the value fits `max`.
std::optional<std::uint32_t> read_hex_up_to(const std::filesystem::path& file, std::uint32_t max) {
    auto value = read_hex(file, std::numeric_limits<std::size_t>::max());
    // Checked before narrowing: without it read_hex8 would cut 0x10e down to 0x0e, a different
    // value that looks valid.
    if (!value || *value > max) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint8_t> read_hex8(const std::filesystem::path& file) {
    auto v = read_hex_up_to(file, 0xff);
    if (!v) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

// "usb3" -> {3}; "3-6.2" -> {3, 6, 2}: root hub first, then ports in numeric order.
std::vector<int> order_key(const std::string& name) {
    // Comparing numbers puts "3-9" before "3-10", which text order would reverse. "usb3" gives
    // {3}, a prefix of {3, 6}, so a root hub sorts ahead of everything plugged into it.
    std::vector<int> key;
    std::string_view s(name);
    if (s.starts_with("usb")) s.remove_prefix(3);
    int value = 0;
    bool digits = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
        } else {
            if (digits) key.push_back(value);
            value = 0;
            digits = false;
        }
    }
    if (digits) key.push_back(value);
    return key;
}

}  // namespace

bool is_video_control(const UsbInterface& interface) {
    return interface.cls == 0x0e && interface.subclass == 0x01;
}

std::vector<UsbDevice> list_usb_devices(const Root& root) {
    auto base = root / "/sys/bus/usb/devices";
    std::vector<UsbDevice> devices;
    std::map<std::string, std::vector<UsbInterface>> interfaces;  // by device name
    for (const auto& name : list_dir(base)) {
        auto dir = base / name;
        auto colon = name.find(':');
        if (colon != std::string::npos) {
            // "3-6:1.0"; a root hub's interfaces are "3-0:1.0" and belong to "usb3".
            std::string device = name.substr(0, colon);
            // Port 10 is left alone, as "3-10" does not end in "-0".
            if (device.ends_with("-0")) device = "usb" + device.substr(0, device.size() - 2);
            UsbInterface i{name,
                           dir,
                           read_hex8(dir / "bInterfaceClass"),
                           read_hex8(dir / "bInterfaceSubClass"),
                           read_hex8(dir / "bInterfaceProtocol"),
                           link_name(dir / "driver")};
            interfaces[device].push_back(std::move(i));
            continue;
        }
        auto vendor = read_hex_up_to(dir / "idVendor", 0xffff);
        auto product = read_hex_up_to(dir / "idProduct", 0xffff);
        if (!vendor || !product) continue;
        UsbDevice d;
        d.name = name;
        d.dir = dir;
        d.vendor = static_cast<std::uint16_t>(*vendor);
        d.product = static_cast<std::uint16_t>(*product);
        d.root_hub = name.starts_with("usb");
        d.driver = link_name(dir / "driver");
        devices.push_back(std::move(d));
    }
    for (auto& d : devices) {
        auto it = interfaces.find(d.name);
        // A device without interfaces stays in the list with an empty vector.
        if (it == interfaces.end()) continue;
        d.interfaces = std::move(it->second);
        std::sort(d.interfaces.begin(), d.interfaces.end(),
                  [](const UsbInterface& a, const UsbInterface& b) {
                      return order_key(a.name) < order_key(b.name);
                  });
    }
    std::stable_sort(devices.begin(), devices.end(), [](const UsbDevice& a, const UsbDevice& b) {
        return order_key(a.name) < order_key(b.name);
    });
    return devices;
}

}  // namespace sysinfo::lnx
