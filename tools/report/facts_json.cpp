#include "facts_json.h"

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

#include "sysinfo/catalog.h"
#include "sysinfo/failure.h"
#include "utf8_text.h"

namespace report {

using nlohmann::ordered_json;

namespace {

ordered_json class_json(sysinfo::Connection& connection, const sysinfo::CatalogEntry& entry) {
    ordered_json out = ordered_json::object();
    if (entry.filter) out["filter"][entry.filter->property] = value_json(entry.filter->value);
    sysinfo::Instances instances;
    try {
        instances = connection.instances(entry.class_name, entry.properties, entry.filter);
    } catch (...) {
        out["error"] = sysinfo::failure_reason();
        return out;
    }
    ordered_json list = ordered_json::array();
    for (const auto& instance : instances) {
        ordered_json properties = ordered_json::object();
        for (const auto& name : entry.properties) properties[name] = value_json(instance.get(name));
        list.push_back(std::move(properties));
    }
    out["instances"] = std::move(list);
    return out;
}

ordered_json namespace_json(std::string_view name_space, const sysinfo::ConnectFunction& connect,
                            std::vector<std::string>& problems) {
    std::unique_ptr<sysinfo::Connection> connection;
    try {
        connection = connect(name_space);
        if (!connection) throw sysinfo::WmiError("no connection");
    } catch (...) {
        const std::string reason = sysinfo::failure_reason();
        if (name_space == sysinfo::NAMESPACE_DEFAULT)
            problems.push_back(unopened_service_message(reason));
        return ordered_json{{"error", reason}};
    }
    ordered_json classes = ordered_json::object();
    for (const auto& entry : sysinfo::catalog())
        if (entry.name_space == name_space)
            classes[std::string(entry.class_name)] = class_json(*connection, entry);
    return ordered_json{{"classes", std::move(classes)}};
}

// Each fact read on its own; one that fails is null and its reason goes under "errors".
ordered_json os_json(sysinfo::OsFacts* os) {
    ordered_json out = ordered_json::object();
    ordered_json errors = ordered_json::object();
    auto fact = [&](const char* name, const std::function<ordered_json()>& read) {
        try {
            if (!os) throw std::runtime_error("The operating-system facts are not available");
            out[name] = read();
        } catch (...) {
            out[name] = nullptr;
            errors[name] = sysinfo::failure_reason();
        }
    };
    fact("TotalPhysicalMemory", [&] { return ordered_json(os->total_physical_memory()); });
    sysinfo::OsIdentity identity;
    bool identified = false;
    auto identify = [&]() -> const sysinfo::OsIdentity& {
        if (!identified) identity = os->os_identity();
        identified = true;
        return identity;
    };
    fact("Name", [&] { return ordered_json(identify().name); });
    fact("Release", [&] { return ordered_json(identify().release); });
    fact("Version", [&] { return ordered_json(identify().version); });
    std::optional<std::string> host;
    fact("HostName", [&] { return ordered_json(*(host = os->host_name())); });
    fact("HostIPv4", [&] {
        if (!host) throw std::runtime_error("The host name is not known");
        return ordered_json(os->host_ipv4(*host));
    });
    if (!errors.empty()) out["errors"] = std::move(errors);
    return out;
}

}  // namespace

ordered_json value_json(const sysinfo::Value& value) {
    struct Visitor {
        ordered_json operator()(std::monostate) const { return nullptr; }
        ordered_json operator()(bool b) const { return b; }
        ordered_json operator()(std::int64_t n) const { return n; }
        ordered_json operator()(std::uint64_t n) const { return n; }
        ordered_json operator()(const std::string& s) const { return valid_utf8(s); }
        ordered_json operator()(const sysinfo::Texts& list) const {
            ordered_json out = ordered_json::array();
            for (const auto& item : list) out.push_back(valid_utf8(item));
            return out;
        }
    };
    return std::visit(Visitor{}, value);
}

ordered_json facts_json(const sysinfo::ConnectFunction& connect, sysinfo::OsFacts* os,
                        std::vector<std::string>& problems) {
    ordered_json out;
    out["schema_version"] = SCHEMA_VERSION;
    out["program"] = {{"name", "tovaro-report"}, {"version", TOVARO_VERSION}};
    ordered_json namespaces = ordered_json::object();
    for (auto name_space : sysinfo::catalog_namespaces())
        namespaces[std::string(name_space)] = namespace_json(name_space, connect, problems);
    out["namespaces"] = std::move(namespaces);
    out["os"] = os_json(os);
    return out;
}

std::string unopened_service_message(const std::string& reason) {
    return "the system information service could not be opened: " + reason;
}

std::string json_text(const ordered_json& json) {
    return json.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace report
