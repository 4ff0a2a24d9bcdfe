/*
 * Turns a recording into the summary's JSON object by replaying it through the connections and
 * operating-system facts the views read. summary_members does the reading and gathers the members
 * in output order, each a finished value or a List; write_summary then writes them, making a
 * list's items one at a time. A source that is not open, or a read that throws, costs only the
 * members that need it, which become null. Item functions run after the function that built them
 * has returned, so they share ownership of the rows they use.
 */
#include "summary_json.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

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
    try {
        return read();
    } catch (const std::exception&) {
        // The reason is dropped: a script sees the same null for a failed read as for a value the
        // machine did not have.
        return nullptr;
    }
}

sysinfo::Instances read(sysinfo::Connection* c, std::string_view class_name,
                        std::vector<std::string> properties) {
    // A namespace that did not open arrives here as a null pointer. Throwing sends it down the
    // same path as a failed query, to the catch around the caller.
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
    // The view's joined name is used only with both parts present. With one missing the other
    // stands alone: no Manufacturer and Product "X1" gives "X1".
    if (maker && product) return valid_utf8(views::board_name(board));
    return valid_utf8(maker ? *maker : *product);
}

// A text, or null where there is none.
ordered_json text_or_null(const sysinfo::Value& value) {
    const auto text = views::text_value(value);
    if (!text) return nullptr;
    return valid_utf8(*text);
}

// What views::whole_number cannot read becomes null rather than 0, so a script can tell an unknown
// number from a real zero.
ordered_json number_or_null(const sysinfo::Value& value) {
    if (auto n = views::whole_number(value)) return *n;
    return nullptr;
}

// The result is an array in every case: a text list gives its items, a single string an array of
// one, and any other value, null included, an empty array.
ordered_json texts_json(const sysinfo::Value& value) {
    ordered_json out = ordered_json::array();
    if (auto* list = std::get_if<sysinfo::Texts>(&value))
        for (const auto& item : *list) out.push_back(valid_utf8(item));
    else if (auto* text = std::get_if<std::string>(&value))
        out.push_back(valid_utf8(*text));
    return out;
}

// A list member of the summary: null, or its items, each made as it is written. The lists are
// as long as the recording's classes, and an item as a document costs many times its text.
struct List {
    // Starts true so that a default-made List, as `return {}` gives, is written as null. A list
    // with `null` false and a count of 0 is written as an empty array instead.
    bool null = true;
    std::size_t count = 0;
    // Called with 0 up to count - 1, and only where `write` is not set. It must own what it reads,
    // as the locals of the function that made it are gone by then.
    std::function<ordered_json(std::size_t)> item;
    // Where set, writes an item itself, without a document of it (the longest list's items).
    std::function<void(JsonOut&, std::size_t)> write = {};
};

// The list `make` gives, or null where it throws (the view shows "N/A").
List list_or_null(const std::function<List()>& make) {
    // Guards only the making of the list. Its items are made later, outside this catch, so a check
    // whose failure should turn the list into null belongs in `make`.
    try {
        return make();
    } catch (const std::exception&) {
        return {};
    }
}

// Instances read once and kept while their list's items are made.
using Kept = std::shared_ptr<const sysinfo::Instances>;

// Throws as read does where the connection is null, so the list's guard still sees it. The rows
// are shared because a std::function can be copied, and each copy then points at the same
// instances.
Kept kept(sysinfo::Connection* c, std::string_view class_name,
          std::vector<std::string> properties) {
    return std::make_shared<const sysinfo::Instances>(read(c, class_name, std::move(properties)));
}

List graphics_list(sysinfo::Connection* w) {
    const Kept adapters = kept(w, "Win32_VideoController", {"Name", "AdapterRAM"});
    // Captured by value: the closure's own pointer keeps the rows alive once this function has
    // returned.
    return {false, adapters->size(), [adapters](std::size_t i) {
                const auto& adapter = (*adapters)[i];
                const views::AdapterMemory memory =
                    views::adapter_memory(adapter.get("AdapterRAM"));
                // An adapter whose memory is not known keeps its place in the list, with a null
                // `memory_bytes` beside its name and `shared`.
                return ordered_json{
                    {"name", text_or_null(adapter.get("Name"))},
                    {"memory_bytes", memory.bytes ? ordered_json(*memory.bytes) : nullptr},
                    {"shared", memory.shared}};
            }};
}

// The diagonal and the resolution come from different namespaces, so each has a try of its own: a
// failure of one leaves the other's values in place.
ordered_json screen_json(sysinfo::Connection* w, sysinfo::Connection* w_root) {
    ordered_json out = ordered_json::object();
    out["diagonal_inches"] = nullptr;
    try {
        // A tenth divided exactly: the nearest double to the "15.3" the view shows.
        if (!w_root) throw sysinfo::WmiError("not open");
        // No reading leaves the null set above; 153 tenths gives 15.3.
        if (const auto tenths = views::read_screen_diagonal_tenths(*w_root))
            out["diagonal_inches"] = static_cast<double>(*tenths) / 10.0;
    } catch (const std::exception&) {
    }
    // Both keys are set before the read that may throw, so the object has the same three keys in
    // the same order whatever fails.
    out["width"] = nullptr;
    out["height"] = nullptr;
    try {
        const auto list = read(w, "Win32_VideoController",
                               {"CurrentHorizontalResolution", "CurrentVerticalResolution"});
        // Width and height are taken from the same controller, so they describe one picture and
        // not a mix of two adapters.
        const auto& shown = views::resolution_controller(list);
        out["width"] = number_or_null(shown.get("CurrentHorizontalResolution"));
        out["height"] = number_or_null(shown.get("CurrentVerticalResolution"));
    } catch (const std::exception&) {
    }
    return out;
}

// Null where the text says "Camera: N/A", none selected among them.
List cameras_list(sysinfo::Connection* w) {
    const Kept entities = kept(w, "Win32_PnPEntity", {"Service", "Caption"});
    // Positions in `entities`, not copies of its rows. With cameras at rows 4 and 9 this holds {4,
    // 9}, and item 1 reads row 9.
    auto cameras = std::make_shared<std::vector<std::size_t>>();
    for (std::size_t i = 0; i < entities->size(); ++i)
        if (views::is_camera((*entities)[i])) cameras->push_back(i);
    if (cameras->empty()) return {};
    return {false, cameras->size(), [entities, cameras](std::size_t i) {
                return text_or_null((*entities)[(*cameras)[i]].get("Caption"));
            }};
}

// Null as a whole where the view shows "Storage info (Admin Required)".
List disks_list(sysinfo::Connection* w_storage) {
    const Kept disks = kept(w_storage, "MSFT_PhysicalDisk", {"MediaType", "Size"});
    // One disk without a readable size makes the whole list null, and the item function
    // dereferences the size relying on this check. No disks at all passes the loop and gives an
    // empty array.
    for (const auto& disk : *disks)
        if (!views::whole_number(disk.get("Size"))) return {};
    return {false, disks->size(), [disks](std::size_t i) {
                const auto& disk = (*disks)[i];
                return ordered_json{{"kind", views::disk_kind(disk.get("MediaType"))},
                                    {"size_bytes", *views::whole_number(disk.get("Size"))}};
            }};
}

ordered_json usb_json(sysinfo::Connection* w) {
    // The USB 3 and USB 2 counts are written as they are, zero included; only a zero `type_c`
    // becomes null.
    const views::UsbCounts counts = views::usb_counts(read(w, "Win32_USBController", {"Name"}));
    // No Type-C controller of its own: the text says "Shared", the summary null.
    return {{"usb3", counts.usb3},
            {"usb2", counts.usb2},
            {"type_c", counts.type_c ? ordered_json(counts.type_c) : ordered_json(nullptr)}};
}

ordered_json lan_port_json(sysinfo::Connection* w, sysinfo::Connection* w_root) {
    // The default namespace is dereferenced below, so it is required. `w_root` is handed on as a
    // pointer and may be null.
    if (!w) throw sysinfo::WmiError("not open");
    const auto name = views::read_lan_port_name(*w, w_root);
    if (!name) return nullptr;
    return valid_utf8(*name);
}

List interfaces_list(sysinfo::Connection* w) {
    // The check comes before the dereference below; the throw makes the member null through
    // list_or_null.
    if (!w) throw sysinfo::WmiError("not open");
    auto rows = std::make_shared<const views::InterfaceRows>(views::read_interface_rows(*w));
    // The view shows the cards before the first it cannot write, then its error card.
    std::size_t shown = 0;
    while (shown < rows->configs.size() && views::card_can_show(rows->configs[shown])) ++shown;
    // With five configurations of which the third cannot be shown, `shown` is 2 and two items are
    // written. If the first cannot be shown the list is null; with no configurations at all it is
    // an empty array.
    if (shown == 0 && !rows->configs.empty()) return {};
    return {false, shown, [rows](std::size_t i) {
                const auto& config = rows->configs[i];
                // The link is worked out as the item is written, from the adapter rows read
                // together with the configurations, so `rows` has to keep both alive.
                const views::InterfaceLink link = views::interface_link(config, rows->adapters);
                return ordered_json{{"name", valid_utf8(link.name)},
                                    {"status", link.status()},
                                    {"mac", text_or_null(config.get("MACAddress"))},
                                    {"addresses", texts_json(config.get("IPAddress"))},
                                    {"masks", texts_json(config.get("IPSubnet"))},
                                    {"gateways", texts_json(config.get("DefaultIPGateway"))},
                                    {"dns", texts_json(config.get("DNSServerSearchOrder"))}};
            }};
}

ordered_json battery_json(sysinfo::Connection* w) {
    const auto batteries = read(w, "Win32_Battery", {"EstimatedChargeRemaining"});
    const auto charge =
        views::whole_number(sysinfo::first(batteries).get("EstimatedChargeRemaining"));
    // Without a readable charge the whole member is null, so `condition` never appears without the
    // percentage it is worked out from.
    if (!charge) return nullptr;
    return {{"charge_percent", *charge}, {"condition", views::battery_condition(*charge)}};
}

// Each "name vversion" once, in the view's order.
List drivers_list(sysinfo::Connection* w) {
    views::SharedDrivers drivers = views::shared_signed_drivers(
        read(w, "Win32_PnPSignedDriver", {"DeviceName", "DriverVersion"}));
    // `item` is left empty because `write` is set, and write_summary looks at `write` first. No
    // drivers gives an empty array, not null.
    return {false, drivers->size(), {}, [drivers](JsonOut& out, std::size_t i) {
                const auto& driver = (*drivers)[i];
                out.begin_object();
                out.key("name");
                out.string(driver.name());
                out.key("version");
                out.string(driver.version());
                out.end_object();
            }};
}

// The sources the views read, opened on the recording.
struct Replayed {
    sysinfo::OpenedConnections opened;
    // Null where the recording's facts could not be opened; memory_bytes, os, host and
    // primary_ipv4 are then null in the summary.
    std::unique_ptr<sysinfo::OsFacts> os;
};

// The shared_ptr is built with an empty owner: it points at `recording` but neither counts nor
// frees it. The caller must therefore keep `recording` alive for as long as it uses the result.
Replayed replayed(const sysinfo::recorded::Recording& recording) {
    // Borrowed, not copied: the sources live no longer than this call's caller.
    const std::shared_ptr<const sysinfo::recorded::Recording> borrowed(
        std::shared_ptr<const sysinfo::recorded::Recording>(), &recording);
    Replayed out;
    // A failure here leaves the connections unset and does not propagate. The reason in `error` is
    // not used by the summary, which shows null members instead.
    out.opened = sysinfo::open_guarded(
        [&] { return sysinfo::open_connections(sysinfo::recorded::replay_connect(borrowed)); });
    // Guarded apart from the connections, so those already opened are kept when the
    // operating-system facts fail.
    try {
        out.os = sysinfo::recorded::replay_os_facts(borrowed);
    } catch (const std::exception&) {
    }
    return out;
}

// A member of the summary: a value, or a list made as it is written.
using Member = std::variant<ordered_json, List>;
using Members = std::vector<std::pair<const char*, Member>>;

// Every member, in order.
Members summary_members(const Replayed& sources) {
    // Plain pointers into `sources`, null where a namespace did not open. The helpers must check
    // them before use.
    sysinfo::Connection* w = sources.opened.connections.w.get();
    sysinfo::Connection* w_root = sources.opened.connections.w_root.get();
    sysinfo::Connection* w_storage = sources.opened.connections.w_storage.get();
    const auto& os = sources.os;
    Members out;
    auto add = [&](const char* key, Member member) { out.emplace_back(key, std::move(member)); };
    add("model", or_null([&] { return first_text(w, "Win32_ComputerSystem", "Model"); }));
    add("serial", or_null([&]() -> ordered_json {
            const auto list = read(w, "Win32_BIOS", {"SerialNumber"});
            const auto serial = views::serial_number(sysinfo::first(list, "Win32_BIOS"));
            if (!serial) return nullptr;
            return valid_utf8(*serial);
        }));
    add("board", or_null([&] { return board_json(w); }));
    add("processor", or_null([&] { return first_text(w, "Win32_Processor", "Name"); }));
    add("memory_bytes", or_null([&]() -> ordered_json {
            if (!os) return nullptr;
            return os->total_physical_memory();
        }));
    add("graphics", list_or_null([&] { return graphics_list(w); }));
    add("screen", screen_json(w, w_root));
    add("cameras", list_or_null([&] { return cameras_list(w); }));
    add("disks", list_or_null([&] { return disks_list(w_storage); }));
    add("usb", or_null([&] { return usb_json(w); }));
    add("lan_port", or_null([&] { return lan_port_json(w, w_root); }));
    add("os", or_null([&]() -> ordered_json {
            if (!os) return nullptr;
            const auto id = os->os_identity();
            return ordered_json{{"name", valid_utf8(views::os_name(id))},
                                {"build", valid_utf8(id.version)}};
        }));
    // Filled while `host` is made and read by `primary_ipv4`, so `host` has to be added first. If
    // the host name cannot be read this stays unset, and the address is null without being asked
    // for.
    std::optional<std::string> host;
    add("host", or_null([&]() -> ordered_json {
            if (!os) return nullptr;
            // Kept just as the source gave it: only the written copy goes through valid_utf8,
            // while the address lookup gets the original name.
            host = os->host_name();
            return valid_utf8(*host);
        }));
    add("primary_ipv4", or_null([&]() -> ordered_json {
            if (!os || !host) return nullptr;
            return valid_utf8(os->host_ipv4(*host));
        }));
    add("interfaces", list_or_null([&] { return interfaces_list(w); }));
    add("battery", or_null([&] { return battery_json(w); }));
    add("drivers", list_or_null([&] { return drivers_list(w); }));
    return out;
}

}  // namespace

void write_summary(JsonOut& out, const sysinfo::recorded::Recording& recording) {
    const Replayed sources = replayed(recording);
    out.begin_object();
    // The returned members live until the loop ends, and with them the rows their lists share.
    for (const auto& [key, member] : summary_members(sources)) {
        out.key(key);
        if (const auto* value = std::get_if<ordered_json>(&member)) {
            out.document(*value);
            continue;
        }
        const List& list = std::get<List>(member);
        // Null and empty are kept apart: a null list is written as null, a list of no items as an
        // empty array.
        if (list.null) {
            out.null();
            continue;
        }
        out.begin_array();
        // Each item's document is dropped before the next is made, so memory does not grow with a
        // second copy of the list.
        for (std::size_t i = 0; i < list.count; ++i) {
            if (list.write)
                list.write(out, i);
            else
                out.document(list.item(i));
        }
        out.end_array();
    }
    out.end_object();
}

// Writes the summary as the only member of an outer object, so that it gets the indentation it has
// in a report, then cuts the outer object away.
std::string summary_text(const sysinfo::recorded::Recording& recording) {
    std::string whole;
    {
        // The inner block ends the writer's life before `whole` is trimmed.
        JsonOut out(whole);
        out.begin_object();
        out.key("summary");
        write_summary(out, recording);
        out.end_object();
    }
    // Must match, character for character, what JsonOut puts around the value: the cut goes by
    // length alone, 15 characters in front and 2 at the end, and does not look at the text. A
    // change of layout in JsonOut has to be made here too.
    constexpr std::string_view BEFORE = "{\n  \"summary\": ", AFTER = "\n}";
    whole.erase(whole.size() - AFTER.size());
    whole.erase(0, BEFORE.size());
    return whole;
}

}  // namespace report
