/*
 * Builds the summary by replaying a recording through the connection and operating-system
 * interfaces and applying the views' own rules to the rows that come back. Small helpers each make
 * one section; a source that is not open or a read that fails is thrown as an exception, which
 * or_null turns into a null for that section alone. The screen section catches its own failures,
 * so one half can survive the other. Most sections are independent, but the host name must be read
 * before the primary address, which is looked up by it.
 */
#include "summary_json.h"

#include <exception>
#include <functional>
#include <memory>

#include "facts_json.h"
#include "sysinfo/connections.h"
#include "utf8_text.h"
#include "views/diagnostic_rules.h"
#include "views/driver_rules.h"
#include "views/hardware_rules.h"
#include "views/network_rules.h"
#include "views/text.h"
#include "views/views.h"

namespace report {

using nlohmann::ordered_json;

namespace {

// What `read` gives, or null where the view shows "N/A".
ordered_json or_null(const std::function<ordered_json()>& read) {
    // Only exceptions derived from std::exception become null; anything else thrown passes through
    // to the caller.
    try {
        return read();
    } catch (const std::exception&) {
        return nullptr;
    }
}

sysinfo::Instances read(sysinfo::Connection* c, std::string_view class_name,
                        std::vector<std::string> properties) {
    // Thrown rather than returned as an empty list, so a connection that is not open gives null
    // while a class without rows can still give an empty array.
    if (!c) throw sysinfo::WmiError("not open");
    return c->instances(class_name, properties);
}

// A text property of the first instance; null where WMI had none (the text then says "None").
ordered_json first_text(sysinfo::Connection* w, std::string_view class_name,
                        const std::string& property) {
    const auto list = read(w, class_name, {property});
    const auto text = views::text_value(sysinfo::first(list, class_name).get(property));
    if (!text) return nullptr;
    return valid_utf8(*text);
}

// "Manufacturer Product" of the parts WMI had; null where it had neither.
ordered_json board_json(sysinfo::Connection* w) {
    const auto list = read(w, "Win32_BaseBoard", {"Manufacturer", "Product"});
    const auto& board = sysinfo::first(list, "Win32_BaseBoard");
    const auto maker = views::text_value(board.get("Manufacturer"));
    const auto product = views::text_value(board.get("Product"));
    if (!maker && !product) return nullptr;
    // Only with both parts present is the view's joined name used; with one missing, the other
    // stands alone without a placeholder.
    if (maker && product) return valid_utf8(views::board_name(board));
    return valid_utf8(maker ? *maker : *product);
}

// A text, or null where there is none.
ordered_json text_or_null(const sysinfo::Value& value) {
    // Tested before mending, so a missing text stays null instead of becoming an empty string.
    const auto text = views::text_value(value);
    if (!text) return nullptr;
    return valid_utf8(*text);
}

ordered_json number_or_null(const sysinfo::Value& value) {
    if (auto n = views::whole_number(value)) return *n;
    return nullptr;
}

ordered_json texts_json(const sysinfo::Value& value) {
    // The result is an array whatever the value holds: a list gives one entry for each text, a
    // single text an array of one, and anything else, null included, an empty array. Scripts can
    // loop over it without checking the type.
    ordered_json out = ordered_json::array();
    if (auto* list = std::get_if<sysinfo::Texts>(&value))
        for (const auto& item : *list) out.push_back(valid_utf8(item));
    else if (auto* text = std::get_if<std::string>(&value))
        out.push_back(valid_utf8(*text));
    return out;
}

ordered_json graphics_json(sysinfo::Connection* w) {
    ordered_json out = ordered_json::array();
    for (const auto& adapter : read(w, "Win32_VideoController", {"Name", "AdapterRAM"})) {
        const views::AdapterMemory memory = views::adapter_memory(adapter.get("AdapterRAM"));
        // An adapter with no name or no known memory size keeps its entry, with null in that
        // field.
        out.push_back({{"name", text_or_null(adapter.get("Name"))},
                       {"memory_bytes", memory.bytes ? ordered_json(*memory.bytes) : nullptr},
                       {"shared", memory.shared}});
    }
    return out;
}

ordered_json screen_json(sysinfo::Connection* w, sysinfo::Connection* w_root) {
    ordered_json out = ordered_json::object();
    // Each field is set to null before its read is tried, so the keys are present, and in the same
    // order, even when a read fails. The two try blocks are separate so that a missing diagonal
    // does not cost the resolution, nor the reverse.
    out["diagonal_inches"] = nullptr;
    try {
        // A tenth divided exactly: the nearest double to the "15.3" the view shows.
        if (!w_root) throw sysinfo::WmiError("not open");
        // 153 tenths become 15.3. With no diagonal found, the null set above stays.
        if (const auto tenths = views::read_screen_diagonal_tenths(*w_root))
            out["diagonal_inches"] = static_cast<double>(*tenths) / 10.0;
    } catch (const std::exception&) {
    }
    out["width"] = nullptr;
    out["height"] = nullptr;
    try {
        const auto list = read(w, "Win32_VideoController",
                               {"CurrentHorizontalResolution", "CurrentVerticalResolution"});
        // The view's rule picks the controller, so width and height come from the same row.
        const auto& shown = views::resolution_controller(list);
        out["width"] = number_or_null(shown.get("CurrentHorizontalResolution"));
        out["height"] = number_or_null(shown.get("CurrentVerticalResolution"));
    } catch (const std::exception&) {
    }
    return out;
}

// Null where the text says "Camera: N/A", none selected among them.
ordered_json cameras_json(sysinfo::Connection* w) {
    ordered_json out = ordered_json::array();
    for (const auto& entity : read(w, "Win32_PnPEntity", {"Service", "Caption"}))
        if (views::is_camera(entity)) out.push_back(text_or_null(entity.get("Caption")));
    if (out.empty()) return nullptr;
    return out;
}

// Null as a whole where the view shows "Storage info (Admin Required)".
ordered_json disks_json(sysinfo::Connection* w_storage) {
    ordered_json out = ordered_json::array();
    for (const auto& disk : read(w_storage, "MSFT_PhysicalDisk", {"MediaType", "Size"})) {
        const auto size = views::whole_number(disk.get("Size"));
        // One disk without a usable size discards the disks already collected: a good first disk
        // and a bad second one give null, not an array of one. No disks at all give an empty
        // array.
        if (!size) return nullptr;
        out.push_back({{"kind", views::disk_kind(disk.get("MediaType"))}, {"size_bytes", *size}});
    }
    return out;
}

ordered_json usb_json(sysinfo::Connection* w) {
    const views::UsbCounts counts = views::usb_counts(read(w, "Win32_USBController", {"Name"}));
    // No Type-C controller of its own: the text says "Shared", the summary null.
    return {{"usb3", counts.usb3},
            {"usb2", counts.usb2},
            {"type_c", counts.type_c ? ordered_json(counts.type_c) : ordered_json(nullptr)}};
}

ordered_json lan_port_json(sysinfo::Connection* w, sysinfo::Connection* w_root) {
    // Checked here because w is dereferenced below, before any call to read could check it; w_root
    // is passed on as a pointer and may be null.
    if (!w) throw sysinfo::WmiError("not open");
    const auto name = views::read_lan_port_name(*w, w_root);
    if (!name) return nullptr;
    return valid_utf8(*name);
}

ordered_json interfaces_json(sysinfo::Connection* w) {
    // The same check before a dereference, so that an unopened connection ends as null in the
    // summary.
    if (!w) throw sysinfo::WmiError("not open");
    const views::InterfaceRows rows = views::read_interface_rows(*w);
    ordered_json out = ordered_json::array();
    for (const auto& config : rows.configs) {
        // The view shows the cards before the first it cannot write, then its error card.
        if (!views::card_can_show(config)) {
            // With three configurations and the second unshowable, the array holds the first alone
            // and the third is not tried. If the first is unshowable, the whole section is null;
            // with no configurations it is an empty array.
            if (out.empty()) return nullptr;
            break;
        }
        const views::InterfaceLink link = views::interface_link(config, rows.adapters);
        out.push_back({{"name", valid_utf8(link.name)},
                       {"status", link.status()},
                       {"mac", text_or_null(config.get("MACAddress"))},
                       {"addresses", texts_json(config.get("IPAddress"))},
                       {"masks", texts_json(config.get("IPSubnet"))},
                       {"gateways", texts_json(config.get("DefaultIPGateway"))},
                       {"dns", texts_json(config.get("DNSServerSearchOrder"))}});
    }
    return out;
}

ordered_json battery_json(sysinfo::Connection* w) {
    const auto batteries = read(w, "Win32_Battery", {"EstimatedChargeRemaining"});
    const auto charge =
        views::whole_number(sysinfo::first(batteries).get("EstimatedChargeRemaining"));
    // Without a usable charge there is no condition to derive. With one, the view's threshold
    // applies: 75 gives "WEAR", 76 gives "HEALTHY".
    if (!charge) return nullptr;
    return {{"charge_percent", *charge}, {"condition", views::battery_condition(*charge)}};
}

// Each "name vversion" once, in the view's order.
ordered_json drivers_json(sysinfo::Connection* w) {
    ordered_json out = ordered_json::array();
    for (const auto& driver :
         views::signed_drivers(read(w, "Win32_PnPSignedDriver", {"DeviceName", "DriverVersion"})))
        out.push_back({{"name", valid_utf8(driver.name)}, {"version", valid_utf8(driver.version)}});
    return out;
}

}  // namespace

ordered_json summary_json(const sysinfo::recorded::Recording& recording) {
    // Copied into shared ownership because both the replayed connections and the replayed
    // operating-system facts are built on it.
    auto shared = std::make_shared<const sysinfo::recorded::Recording>(recording);
    const auto opened = sysinfo::open_guarded(
        [&] { return sysinfo::open_connections(sysinfo::recorded::replay_connect(shared)); });
    // A borrowed pointer, as are w_root and w_storage below: opened owns the connections and must
    // live until the last section is read. The opening error is not looked at here, since a null
    // connection shows up as null sections.
    sysinfo::Connection* w = opened.connections.w.get();
    std::unique_ptr<sysinfo::OsFacts> os;
    try {
        // On failure os stays null, and each section that needs it checks for that and gives null.
        os = sysinfo::recorded::replay_os_facts(shared);
    } catch (const std::exception&) {
    }

    // ordered_json keeps keys in the order they are inserted, so the order of the assignments
    // below is the order in the output.
    ordered_json out = ordered_json::object();
    out["model"] = or_null([&] { return first_text(w, "Win32_ComputerSystem", "Model"); });
    // The return type is spelled out because the lambda returns both nullptr and a text, from
    // which no single type could be deduced.
    out["serial"] = or_null([&]() -> ordered_json {
        const auto list = read(w, "Win32_BIOS", {"SerialNumber"});
        const auto serial = views::serial_number(sysinfo::first(list, "Win32_BIOS"));
        if (!serial) return nullptr;
        return valid_utf8(*serial);
    });
    out["board"] = or_null([&] { return board_json(w); });
    out["processor"] = or_null([&] { return first_text(w, "Win32_Processor", "Name"); });
    out["memory_bytes"] = or_null([&]() -> ordered_json {
        if (!os) return nullptr;
        return os->total_physical_memory();
    });
    sysinfo::Connection* w_root = opened.connections.w_root.get();
    sysinfo::Connection* w_storage = opened.connections.w_storage.get();
    out["graphics"] = or_null([&] { return graphics_json(w); });
    // Not wrapped in or_null: it handles its own failures, so the screen is an object even when
    // all its fields are null.
    out["screen"] = screen_json(w, w_root);
    out["cameras"] = or_null([&] { return cameras_json(w); });
    out["disks"] = or_null([&] { return disks_json(w_storage); });
    out["usb"] = or_null([&] { return usb_json(w); });
    out["lan_port"] = or_null([&] { return lan_port_json(w, w_root); });
    out["os"] = or_null([&]() -> ordered_json {
        if (!os) return nullptr;
        const auto id = os->os_identity();
        return ordered_json{{"name", valid_utf8(views::os_name(id))},
                            {"build", valid_utf8(id.version)}};
    });
    // Shared by the next two sections. It is filled only when the host name was read, so a failure
    // there leaves it empty and the address is null without a lookup.
    std::optional<std::string> host;
    out["host"] = or_null([&]() -> ordered_json {
        if (!os) return nullptr;
        // Kept as it was read, since the address lookup below uses this name; only the copy put in
        // the summary is mended.
        host = os->host_name();
        return valid_utf8(*host);
    });
    out["primary_ipv4"] = or_null([&]() -> ordered_json {
        if (!os || !host) return nullptr;
        return valid_utf8(os->host_ipv4(*host));
    });
    out["interfaces"] = or_null([&] { return interfaces_json(w); });
    out["battery"] = or_null([&] { return battery_json(w); });
    out["drivers"] = or_null([&] { return drivers_json(w); });
    return out;
}

}  // namespace report
