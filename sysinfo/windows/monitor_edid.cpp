/*
 * Finds a monitor's EDID in the registry from its WMI instance name and applies the image size it
 * gives to the monitor's instance. mend_monitor_size calls registry_edid, which opens the key that
 * monitor_device_key derives from the name. A name that does not fit, a key or value that cannot
 * be read, or an EDID that yields no size leaves the instance as it was.
 */
#include "monitor_edid.h"

#include <windows.h>

#include <cctype>

#include "registry_key.h"
#include "sysinfo/edid.h"
#include "variant.h"

namespace sysinfo {

namespace {

constexpr DWORD MAX_EDID = 32 * 1024;  // a base block and up to 255 extensions of 128 bytes

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> monitor_device_key(std::string_view name) {
    // Only digits may follow the last underscore, and at least one: "_0" at the end is cut off,
    // while a name ending in "_" or "_x" is refused.
    const auto underscore = name.rfind('_');
    if (underscore == std::string_view::npos || underscore + 1 == name.size()) return std::nullopt;
    for (std::size_t i = underscore + 1; i < name.size(); ++i)
        if (!is_digit(name[i])) return std::nullopt;
    const std::string_view key = name.substr(0, underscore);
    // Only a device of the display enumerator, three non-empty parts, nothing that reads as a
    // path of its own.
    constexpr std::string_view PREFIX = "DISPLAY\\";
    if (key.size() <= PREFIX.size() || key.size() > 400) return std::nullopt;
    for (std::size_t i = 0; i < PREFIX.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(key[i])) != PREFIX[i]) return std::nullopt;
    // Counts the parts after the prefix: "BOE0A81\4&2d0a4b3e&0&UID265988" has one backslash and so
    // gives 2.
    std::size_t parts = 1;
    // Starting as a backslash makes an empty first part fail the same test as a doubled separator.
    char before = '\\';
    for (char c : key.substr(PREFIX.size())) {
        if (c == '\\') {
            if (before == '\\') return std::nullopt;
            ++parts;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '/') {
            return std::nullopt;
        }
        before = c;
    }
    if (parts != 2 || before == '\\') return std::nullopt;
    return std::string(key);
}

std::optional<std::string> registry_edid(std::string_view instance_name) {
    const auto key = monitor_device_key(instance_name);
    if (!key) return std::nullopt;
    Key parameters(HKEY_LOCAL_MACHINE,
                   L"SYSTEM\\CurrentControlSet\\Enum\\" + to_wide(*key) + L"\\Device Parameters");
    if (!parameters) return std::nullopt;
    return parameters.binary(L"EDID", MAX_EDID);
}

void mend_monitor_size(Instance& monitor, const Value& instance_name) {
    const auto* name = std::get_if<std::string>(&instance_name);
    if (!name) return;
    const auto edid = registry_edid(*name);
    if (!edid) return;
    if (const auto size = edid_image_size(*edid)) mend_screen_size(monitor, *size);
}

}  // namespace sysinfo
