/*
 * Decides whether two PnP device IDs mean the same display adapter by comparing named fields
 * rather than whole strings, so the order of the fields and a revision do not matter.
 * same_display_device lets the matching ID say which fields count, and field does the splitting
 * and lower-casing.
 */
#include "device_id.h"

#include <optional>
#include <string>

namespace sysinfo {

namespace {

// The value of one "&"-separated field of the ID's hardware part ("PCI\VEN_1002&DEV_73FF&...":
// field "DEV_" gives "73ff"), in lower case; nullopt without it.
std::optional<std::string> field(std::string_view id, std::string_view name) {
    const auto bus_end = id.find('\\');
    if (bus_end == std::string_view::npos) return std::nullopt;
    std::string_view hardware = id.substr(bus_end + 1);
    // Without a second backslash find gives npos and substr keeps the rest, so a short matching ID
    // works too.
    hardware = hardware.substr(0, hardware.find('\\'));
    while (!hardware.empty()) {
        const auto amp = hardware.find('&');
        const std::string_view part = hardware.substr(0, amp);
        // A field with a name but no value counts as absent.
        if (part.size() > name.size()) {
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i)
                same = (part[i] | 0x20) == (name[i] | 0x20);
            if (same) {
                std::string value(part.substr(name.size()));
                for (auto& c : value)
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
                return value;
            }
        }
        if (amp == std::string_view::npos) break;
        hardware.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace

bool same_display_device(std::string_view device_id, std::string_view matching_id) {
    const auto vendor = field(matching_id, "VEN_"), device = field(matching_id, "DEV_");
    if (!vendor || !device) return false;
    // A field missing from device_id is nullopt, which differs from any value, so it is a
    // mismatch.
    if (field(device_id, "VEN_") != vendor || field(device_id, "DEV_") != device) return false;
    if (const auto subsystem = field(matching_id, "SUBSYS_"))
        return field(device_id, "SUBSYS_") == subsystem;
    return true;
}

}  // namespace sysinfo
