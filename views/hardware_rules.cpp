/*
 * Turns WMI rows into single hardware facts. Most functions work on rows already read; the two
 * whose names begin with read_ fetch the rows from a connection and hand them to the matching
 * rule. Both let a failure of the main query reach the caller, but go on with an empty list when
 * the query that only refines the answer fails. A returned pointer or reference to a row points
 * into the list passed in, so that list must outlive it.
 */
#include "hardware_rules.h"

#include <algorithm>
#include <initializer_list>

#include "sysinfo/edid.h"
#include "sysinfo/wmi_codes.h"
#include "text.h"

namespace views {

namespace {

// A plain case-sensitive search, so callers pass text already lower-cased and keywords in lower
// case.
bool contains_any(const std::string& text, std::initializer_list<std::string_view> keywords) {
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](auto keyword) { return text.find(keyword) != std::string::npos; });
}

}  // namespace

std::optional<std::string> serial_number(const sysinfo::Instance& bios) {
    auto serial = text_value(bios.get("SerialNumber"));
    if (!serial) return std::nullopt;
    return trim_space(*serial);
}

std::string board_name(const sysinfo::Instance& board) {
    return text_of(board.get("Manufacturer")) + " " + text_of(board.get("Product"));
}

std::string os_name(const sysinfo::OsIdentity& id) { return id.name + " " + id.release; }

bool is_camera(const sysinfo::Instance& entity) {
    const auto service = text_value(entity.get("Service"));
    const auto caption = text_value(entity.get("Caption"));
    // Service must match whole, while Caption need only hold the word with a capital C:
    // "Integrated Camera" counts, "USB webcam" does not unless its Service matches. Each optional
    // is tested before it is read, so a null in one still leaves the other to decide.
    return (service && *service == sysinfo::SERVICE_USB_VIDEO) ||
           (caption && caption->find("Camera") != std::string::npos);
}

UsbCounts usb_counts(const sysinfo::Instances& controllers) {
    UsbCounts counts;
    for (const auto& controller : controllers) {
        const auto name = text_value(controller.get("Name"));
        if (!name) continue;
        const std::string lower = to_lower(*name);
        // Kept apart because "usb4(tm) host router" holds none of the USB 3 keywords and would
        // otherwise be counted as USB 2.
        const bool usb4 = lower.find("usb4") != std::string::npos;
        ++(usb4 || contains_any(lower, {"xhci", "3.0", "3.1", "3.2"}) ? counts.usb3 : counts.usb2);
        // Counted on top of the line above, so the three counts can add up to more than the rows:
        // "USB 3.1 Type-C xHCI" adds one to usb3 and one to type_c.
        if (usb4 || contains_any(lower, {"type-c", "type c", "thunderbolt"})) ++counts.type_c;
    }
    return counts;
}

namespace {

// The backslash keeps the match to the first part of the ID: "ROOT\NET\0000" matches, "PCI\..."
// does not. An ID that is no text does not rule the adapter out.
bool software_enumerated(const sysinfo::Value& pnp_device_id) {
    const auto id = text_value(pnp_device_id);
    if (!id) return false;
    const std::string lower = to_lower(*id);
    return lower.starts_with("root\\") || lower.starts_with("swd\\");
}

// The adapter's medium says it is no wired port (Wi-Fi, Bluetooth, mobile broadband...).
bool other_medium(const std::string& name, const sysinfo::Instances& media) {
    for (const auto& medium : media) {
        const auto instance = text_value(medium.get("InstanceName"));
        if (!instance || *instance != name) continue;
        const auto code = whole_number(medium.get("NdisPhysicalMediumType"));
        // The first row with the adapter's name settles it; a row without a usable code raises no
        // objection, just like having no row at all.
        if (!code) return false;
        return *code != sysinfo::PHYSICAL_MEDIUM_UNSPECIFIED &&
               *code != sysinfo::PHYSICAL_MEDIUM_802_3;
    }
    return false;
}

}  // namespace

std::optional<std::string> lan_port_name(const sysinfo::Instances& adapters,
                                         const sysinfo::Instances& media) {
    for (const auto& adapter : adapters) {
        const auto type = text_value(adapter.get("AdapterType"));
        if (!type || *type != sysinfo::ADAPTER_TYPE_ETHERNET) continue;
        auto name = text_value(adapter.get("Name"));
        if (!name || to_lower(*name).find("virtual") != std::string::npos) continue;
        if (sysinfo::values_equal(adapter.get("PhysicalAdapter"), false)) continue;
        if (software_enumerated(adapter.get("PNPDeviceID"))) continue;
        if (other_medium(*name, media)) continue;
        return name;
    }
    return std::nullopt;
}

std::optional<std::string> read_lan_port_name(sysinfo::Connection& w, sysinfo::Connection* w_root) {
    const auto adapters = w.instances("Win32_NetworkAdapter",
                                      {"AdapterType", "Name", "PhysicalAdapter", "PNPDeviceID"});
    sysinfo::Instances media;
    // media is assigned only when the query returns, so after a failure it is still empty and
    // other_medium rejects nothing.
    try {
        if (w_root)
            media = w_root->instances("MSNdis_PhysicalMediumType",
                                      {"InstanceName", "NdisPhysicalMediumType"});
    } catch (const std::exception&) {
    }
    return lan_port_name(adapters, media);
}

std::string_view disk_kind(const sysinfo::Value& media_type) {
    if (sysinfo::values_equal(media_type, sysinfo::MEDIA_TYPE_SSD)) return "SSD";
    if (sysinfo::values_equal(media_type, sysinfo::MEDIA_TYPE_HDD)) return "HDD";
    return "Storage";
}

AdapterMemory adapter_memory(const sysinfo::Value& adapter_ram) {
    if (sysinfo::is_null(adapter_ram)) return {true, std::nullopt};
    std::optional<std::uint64_t> bytes = whole_number(adapter_ram);
    // Adding 2^32 undoes the sign: -2147483648 becomes 2147483648, exactly 2 GiB, and -1 becomes
    // 4294967295. The lower bound keeps the sum positive; numbers below it stay as whole_number
    // read them.
    if (auto* s = std::get_if<std::int64_t>(&adapter_ram); s && *s < 0 && *s >= INT32_MIN)
        bytes = static_cast<std::uint64_t>(*s + (std::int64_t{1} << 32));
    if (bytes && *bytes == 0) return {true, std::nullopt};
    return {false, bytes};
}

namespace {

// A monitor's diagonal, or nullopt to pass it over; throws for a size that is no whole number.
struct Unusable {};
std::optional<std::uint64_t> monitor_diagonal(const sysinfo::Instance& monitor) {
    const sysinfo::Value& w = monitor.get("MaxHorizontalImageSize");
    const sysinfo::Value& h = monitor.get("MaxVerticalImageSize");
    // Null has to be sorted out first: past this line a size without a number throws and ends the
    // whole search, while a null only passes over this monitor.
    if (sysinfo::is_null(w) || sysinfo::is_null(h)) return std::nullopt;
    const auto width = whole_number(w), height = whole_number(h);
    if (!width || !height) throw Unusable{};
    if (*width == 0 || *height == 0) return std::nullopt;
    if (sysinfo::screen_size_in_millimetres(monitor))
        return diagonal_inch_tenths_mm(*width, *height);
    return diagonal_inch_tenths(*width, *height);
}

const sysinfo::Instance* built_in_monitor(const sysinfo::Instances& monitors,
                                          const sysinfo::Instances& connections) {
    for (const auto& connection : connections) {
        if (!sysinfo::values_equal(connection.get("VideoOutputTechnology"),
                                   sysinfo::VIDEO_OUTPUT_INTERNAL))
            continue;
        const auto name = text_value(connection.get("InstanceName"));
        if (!name) continue;
        // name holds a value here, so a monitor whose InstanceName is no text cannot match. An
        // internal connection without its monitor row leaves the search to the next connection.
        for (const auto& monitor : monitors)
            if (text_value(monitor.get("InstanceName")) == name) return &monitor;
    }
    return nullptr;
}

}  // namespace

std::optional<std::uint64_t> screen_diagonal_tenths(const sysinfo::Instances& monitors,
                                                    const sysinfo::Instances& connections) {
    try {
        if (const auto* built_in = built_in_monitor(monitors, connections))
            if (auto tenths = monitor_diagonal(*built_in)) return tenths;
        for (const auto& monitor : monitors)
            if (auto tenths = monitor_diagonal(monitor)) return tenths;
    } catch (const Unusable&) {
    }
    return std::nullopt;
}

std::optional<std::uint64_t> read_screen_diagonal_tenths(sysinfo::Connection& w_root) {
    const auto monitors =
        w_root.instances("WmiMonitorBasicDisplayParams",
                         {"MaxHorizontalImageSize", "MaxVerticalImageSize", "InstanceName"});
    sysinfo::Instances connections;
    try {
        connections = w_root.instances("WmiMonitorConnectionParams",
                                       {"InstanceName", "VideoOutputTechnology"});
    } catch (const std::exception&) {
    }
    return screen_diagonal_tenths(monitors, connections);
}

const sysinfo::Instance& resolution_controller(const sysinfo::Instances& controllers) {
    // A resolution that gives no number counts as 0, so a controller needs both sides above zero
    // to be picked.
    for (const auto& controller : controllers)
        if (whole_number(controller.get("CurrentHorizontalResolution")).value_or(0) > 0 &&
            whole_number(controller.get("CurrentVerticalResolution")).value_or(0) > 0)
            return controller;
    return sysinfo::first(controllers, "Win32_VideoController");
}

}  // namespace views
