/*
 * Interprets property values and rows that the caller has already queried; nothing here opens a
 * connection or keeps state between calls. Row functions either judge one instance or scan a list
 * in the order given, so where the first match wins, the provider's order decides. Values that
 * cannot be used mostly come back as nullopt, and the caller chooses the wording.
 */
#include "hardware_rules.h"

#include <algorithm>
#include <initializer_list>

#include "sysinfo/wmi_codes.h"
#include "text.h"

namespace views {

namespace {

// The search is case-sensitive: usb_counts passes lower-cased text, so its keywords must be lower
// case too.
bool contains_any(const std::string& text, std::initializer_list<std::string_view> keywords) {
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](auto keyword) { return text.find(keyword) != std::string::npos; });
}

}  // namespace

std::optional<std::string> serial_number(const sysinfo::Instance& bios) {
    auto serial = text_value(bios.get("SerialNumber"));
    if (!serial) return std::nullopt;
    // A serial number of nothing but white space comes back as an empty string, not as nullopt.
    return trim_space(*serial);
}

std::string board_name(const sysinfo::Instance& board) {
    return text_of(board.get("Manufacturer")) + " " + text_of(board.get("Product"));
}

std::string os_name(const sysinfo::OsIdentity& id) { return id.name + " " + id.release; }

bool is_camera(const sysinfo::Instance& entity) {
    const auto service = text_value(entity.get("Service"));
    const auto caption = text_value(entity.get("Caption"));
    return (service && *service == sysinfo::SERVICE_USB_VIDEO) ||
           (caption && caption->find("Camera") != std::string::npos);
}

UsbCounts usb_counts(const sysinfo::Instances& controllers) {
    UsbCounts counts;
    for (const auto& controller : controllers) {
        const auto name = text_value(controller.get("Name"));
        if (!name) continue;
        const std::string lower = to_lower(*name);
        // Each named controller adds one to exactly one of usb3 and usb2, and type_c counts on top
        // of that: "USB 3.1 Type-C Controller" raises both usb3 and type_c.
        ++(contains_any(lower, {"xhci", "3.0", "3.1", "3.2"}) ? counts.usb3 : counts.usb2);
        if (contains_any(lower, {"type-c", "type c", "thunderbolt"})) ++counts.type_c;
    }
    return counts;
}

std::optional<std::string> lan_port_name(const sysinfo::Instances& adapters) {
    for (const auto& adapter : adapters) {
        const auto type = text_value(adapter.get("AdapterType"));
        if (!type || *type != sysinfo::ADAPTER_TYPE_ETHERNET) continue;
        auto name = text_value(adapter.get("Name"));
        if (!name || to_lower(*name).find("virtual") != std::string::npos) continue;
        return name;
    }
    return std::nullopt;
}

std::string_view disk_kind(const sysinfo::Value& media_type) {
    if (sysinfo::values_equal(media_type, sysinfo::MEDIA_TYPE_SSD)) return "SSD";
    if (sysinfo::values_equal(media_type, sysinfo::MEDIA_TYPE_HDD)) return "HDD";
    return "Storage";
}

AdapterMemory adapter_memory(const sysinfo::Value& adapter_ram) {
    if (sysinfo::is_null(adapter_ram)) return {true, std::nullopt};
    std::optional<std::uint64_t> bytes = whole_number(adapter_ram);
    // Adding 2^32 undoes the sign: -2147483648 becomes 2147483648 (2 GiB) and -1048576 becomes
    // 4293918720, just under 4 GiB.
    if (auto* s = std::get_if<std::int64_t>(&adapter_ram); s && *s < 0 && *s >= INT32_MIN)
        bytes = static_cast<std::uint64_t>(*s + (std::int64_t{1} << 32));
    if (bytes && *bytes == 0) return {true, std::nullopt};
    return {false, bytes};
}

std::optional<std::uint64_t> screen_diagonal_tenths(const sysinfo::Instances& monitors) {
    for (const auto& monitor : monitors) {
        const sysinfo::Value& w = monitor.get("MaxHorizontalImageSize");
        const sysinfo::Value& h = monitor.get("MaxVerticalImageSize");
        if (sysinfo::is_null(w) || sysinfo::is_null(h)) continue;
        const auto width = whole_number(w), height = whole_number(h);
        // Ends the search instead of trying the next monitor, unlike the null and zero sizes,
        // which are skipped.
        if (!width || !height) return std::nullopt;  // unusable value
        if (*width == 0 || *height == 0) continue;
        return diagonal_inch_tenths(*width, *height);
    }
    return std::nullopt;
}

}  // namespace views
