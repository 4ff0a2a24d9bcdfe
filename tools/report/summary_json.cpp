#include "summary_json.h"

#include <exception>
#include <functional>
#include <memory>

#include "facts_json.h"
#include "sysinfo/connections.h"
#include "utf8_text.h"
#include "views/text.h"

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
    return out;
}

}  // namespace report
