#include "summary_json.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>

#include "facts_json.h"
#include "sysinfo/connections.h"
#include "utf8_text.h"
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
        return nullptr;
    }
}

sysinfo::Instances read(sysinfo::Connection* c, std::string_view class_name,
                        std::vector<std::string> properties) {
    if (!c) throw sysinfo::WmiError("not open");
    return c->instances(class_name, properties);
}

std::string first_text(sysinfo::Connection* w, std::string_view class_name,
                       const std::string& property) {
    const auto list = read(w, class_name, {property});
    return views::text_of(sysinfo::first(list, class_name).get(property));
}

ordered_json text_json(const sysinfo::Value& value) { return valid_utf8(views::text_of(value)); }

ordered_json number_or_null(const sysinfo::Value& value) {
    if (auto n = views::whole_number(value)) return *n;
    return nullptr;
}

ordered_json texts_json(const sysinfo::Value& value) {
    ordered_json out = ordered_json::array();
    if (auto* list = std::get_if<sysinfo::Texts>(&value))
        for (const auto& item : *list) out.push_back(valid_utf8(item));
    else if (auto* text = std::get_if<std::string>(&value))
        out.push_back(valid_utf8(*text));
    return out;
}

// The hardware view's reading of AdapterRAM: a negative 32-bit figure is the uint32 it was.
ordered_json graphics_json(sysinfo::Connection* w) {
    ordered_json out = ordered_json::array();
    for (const auto& adapter : read(w, "Win32_VideoController", {"Name", "AdapterRAM"})) {
        const sysinfo::Value& ram = adapter.get("AdapterRAM");
        std::optional<std::uint64_t> bytes = views::whole_number(ram);
        if (auto* s = std::get_if<std::int64_t>(&ram); s && *s < 0 && *s >= INT32_MIN)
            bytes = static_cast<std::uint64_t>(*s + (std::int64_t{1} << 32));
        const bool shared = sysinfo::is_null(ram) || (bytes && *bytes == 0);
        out.push_back({{"name", text_json(adapter.get("Name"))},
                       {"memory_bytes", bytes && !shared ? ordered_json(*bytes) : nullptr},
                       {"shared", shared}});
    }
    return out;
}

ordered_json screen_json(sysinfo::Connection* w, sysinfo::Connection* w_root) {
    ordered_json out = ordered_json::object();
    const std::string size = views::get_display_size(w_root);  // "15.3 inch" or "N/A"
    out["diagonal_inches"] = nullptr;
    if (size.ends_with(" inch")) out["diagonal_inches"] = std::stod(size);
    out["width"] = nullptr;
    out["height"] = nullptr;
    try {
        const auto list = read(w, "Win32_VideoController",
                               {"CurrentHorizontalResolution", "CurrentVerticalResolution"});
        const auto& first = sysinfo::first(list, "Win32_VideoController");
        out["width"] = number_or_null(first.get("CurrentHorizontalResolution"));
        out["height"] = number_or_null(first.get("CurrentVerticalResolution"));
    } catch (const std::exception&) {
    }
    return out;
}

ordered_json cameras_json(sysinfo::Connection* w) {
    ordered_json out = ordered_json::array();
    for (const auto& entity : read(w, "Win32_PnPEntity", {"Service", "Caption"})) {
        const auto service = views::text_value(entity.get("Service"));
        const auto caption = views::text_value(entity.get("Caption"));
        if ((service && *service == "usbvideo") ||
            (caption && caption->find("Camera") != std::string::npos))
            out.push_back(text_json(entity.get("Caption")));
    }
    return out;
}

// Null as a whole where the view shows "Storage info (Admin Required)".
ordered_json disks_json(sysinfo::Connection* w_storage) {
    ordered_json out = ordered_json::array();
    for (const auto& disk : read(w_storage, "MSFT_PhysicalDisk", {"MediaType", "Size"})) {
        const sysinfo::Value& media = disk.get("MediaType");
        const char* kind = sysinfo::values_equal(media, std::int64_t{4})   ? "SSD"
                           : sysinfo::values_equal(media, std::int64_t{3}) ? "HDD"
                                                                           : "Storage";
        const auto size = views::whole_number(disk.get("Size"));
        if (!size) return nullptr;
        out.push_back({{"kind", kind}, {"size_bytes", *size}});
    }
    return out;
}

ordered_json usb_json(sysinfo::Connection* w) {
    std::uint64_t usb3 = 0, usb2 = 0, type_c = 0;
    auto has = [](const std::string& text, std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](auto word) { return text.find(word) != std::string::npos; });
    };
    for (const auto& controller : read(w, "Win32_USBController", {"Name"})) {
        const auto name = views::text_value(controller.get("Name"));
        if (!name) continue;
        const std::string lower = views::to_lower(*name);
        ++(has(lower, {"xhci", "3.0", "3.1", "3.2"}) ? usb3 : usb2);
        if (has(lower, {"type-c", "type c", "thunderbolt"})) ++type_c;
    }
    return {{"usb3", usb3}, {"usb2", usb2}, {"type_c", type_c}};
}

ordered_json lan_port_json(sysinfo::Connection* w) {
    for (const auto& adapter : read(w, "Win32_NetworkAdapter", {"AdapterType", "Name"})) {
        const auto type = views::text_value(adapter.get("AdapterType"));
        if (!type || *type != "Ethernet 802.3") continue;
        const auto name = views::text_value(adapter.get("Name"));
        if (!name || views::to_lower(*name).find("virtual") != std::string::npos) continue;
        return valid_utf8(*name);
    }
    return nullptr;
}

ordered_json interfaces_json(sysinfo::Connection* w) {
    if (!w) throw sysinfo::WmiError("not open");
    const auto configs = w->instances("Win32_NetworkAdapterConfiguration",
                                      {"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet",
                                       "DefaultIPGateway", "DNSServerSearchOrder"},
                                      sysinfo::Filter{"IPEnabled", true});
    const auto adapters = read(w, "Win32_NetworkAdapter",
                               {"InterfaceIndex", "NetConnectionID", "NetConnectionStatus"});
    ordered_json out = ordered_json::array();
    for (const auto& config : configs) {
        const sysinfo::Instance* adapter = nullptr;
        for (const auto& a : adapters)
            if (sysinfo::values_equal(a.get("InterfaceIndex"), config.get("InterfaceIndex")))
                adapter = adapter ? adapter : &a;
        const bool connected =
            adapter && sysinfo::values_equal(adapter->get("NetConnectionStatus"), std::int64_t{2});
        out.push_back({{"name", adapter ? text_json(adapter->get("NetConnectionID"))
                                        : ordered_json("Unknown")},
                       {"status", connected ? "Connected" : "Disconnected"},
                       {"mac", text_json(config.get("MACAddress"))},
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
    if (!charge) return nullptr;
    return {{"charge_percent", *charge}, {"condition", *charge > 75 ? "HEALTHY" : "WEAR"}};
}

// Each "name vversion" once, in the view's order.
ordered_json drivers_json(sysinfo::Connection* w) {
    std::vector<std::pair<std::string, std::string>> drivers;
    for (const auto& driver : read(w, "Win32_PnPSignedDriver", {"DeviceName", "DriverVersion"})) {
        const sysinfo::Value& name = driver.get("DeviceName");
        if (sysinfo::is_null(name) || views::text_of(name).empty()) continue;
        drivers.emplace_back(views::text_of(name), views::text_of(driver.get("DriverVersion")));
    }
    const auto line = [](const auto& d) { return d.first + " v" + d.second; };
    std::sort(drivers.begin(), drivers.end(),
              [&](const auto& a, const auto& b) { return line(a) < line(b); });
    drivers.erase(std::unique(drivers.begin(), drivers.end(),
                              [&](const auto& a, const auto& b) { return line(a) == line(b); }),
                  drivers.end());
    ordered_json out = ordered_json::array();
    for (const auto& [name, version] : drivers)
        out.push_back({{"name", valid_utf8(name)}, {"version", valid_utf8(version)}});
    return out;
}

}  // namespace

ordered_json summary_json(const sysinfo::recorded::Recording& recording) {
    auto shared = std::make_shared<const sysinfo::recorded::Recording>(recording);
    const auto opened = sysinfo::open_guarded(
        [&] { return sysinfo::open_connections(sysinfo::recorded::replay_connect(shared)); });
    sysinfo::Connection* w = opened.connections.w.get();
    std::unique_ptr<sysinfo::OsFacts> os;
    try {
        os = sysinfo::recorded::replay_os_facts(shared);
    } catch (const std::exception&) {
    }

    ordered_json out = ordered_json::object();
    out["model"] = or_null(
        [&] { return ordered_json(valid_utf8(first_text(w, "Win32_ComputerSystem", "Model"))); });
    out["serial"] = or_null([&]() -> ordered_json {
        const auto list = read(w, "Win32_BIOS", {"SerialNumber"});
        auto serial = views::text_value(sysinfo::first(list, "Win32_BIOS").get("SerialNumber"));
        if (!serial) return nullptr;
        return valid_utf8(views::trim_space(*serial));
    });
    out["board"] = or_null([&] {
        const auto list = read(w, "Win32_BaseBoard", {"Manufacturer", "Product"});
        const auto& b = sysinfo::first(list, "Win32_BaseBoard");
        return ordered_json(valid_utf8(views::text_of(b.get("Manufacturer")) + " " +
                                       views::text_of(b.get("Product"))));
    });
    out["processor"] =
        or_null([&] { return ordered_json(valid_utf8(first_text(w, "Win32_Processor", "Name"))); });
    out["memory_bytes"] = or_null([&]() -> ordered_json {
        if (!os) return nullptr;
        return os->total_physical_memory();
    });
    sysinfo::Connection* w_root = opened.connections.w_root.get();
    sysinfo::Connection* w_storage = opened.connections.w_storage.get();
    out["graphics"] = or_null([&] { return graphics_json(w); });
    out["screen"] = screen_json(w, w_root);
    out["cameras"] = or_null([&] { return cameras_json(w); });
    out["disks"] = or_null([&] { return disks_json(w_storage); });
    out["usb"] = or_null([&] { return usb_json(w); });
    out["lan_port"] = or_null([&] { return lan_port_json(w); });
    out["os"] = or_null([&]() -> ordered_json {
        if (!os) return nullptr;
        const auto id = os->os_identity();
        return ordered_json{{"name", valid_utf8(id.name + " " + id.release)},
                            {"build", valid_utf8(id.version)}};
    });
    std::optional<std::string> host;
    out["host"] = or_null([&]() -> ordered_json {
        if (!os) return nullptr;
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
