/*
 * Turns a Recording into the report's JSON and its text. report_json calls one builder per
 * section, and because ordered_json keeps insertion order, the order of the assignments is the
 * order in the output. The class list comes from the catalog and the data from the recording, so
 * in a namespace that opened, a catalog class with nothing recorded still appears, with no
 * instances. A failure is written twice, beside the thing that failed and again in the flat list
 * of errors_json. Recorded values pass through value_json, which applies valid_utf8 to texts.
 */
#include "facts_json.h"

#include <cstdio>

#include "summary_json.h"
#include "sysinfo/catalog.h"
#include "sysinfo/recorded/recording_file.h"
#include "utf8_text.h"

namespace report {

using nlohmann::ordered_json;
namespace rec = sysinfo::recorded;

namespace {

ordered_json code_json(const std::optional<std::uint32_t>& code) {
    if (!code) return nullptr;
    char hex[16];
    // Padded to eight digits: 5 becomes "0x00000005", ten characters, which fit the buffer with
    // the terminator.
    std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<unsigned>(*code));
    return hex;
}

ordered_json failure_json(const rec::Failure& failure) {
    return ordered_json{{"code", code_json(failure.code)}, {"text", valid_utf8(failure.text)}};
}

// "root\\Microsoft\\Windows\\Storage" is keyed "storage": its last part, in lower case.
std::string namespace_key(std::string_view name_space) {
    // A name without a backslash is used whole. wmi_json uses the result as a member name, so the
    // namespaces of one recording need different last parts.
    const auto slash = name_space.find_last_of('\\');
    return sysinfo::name_key(slash == std::string_view::npos ? name_space
                                                             : name_space.substr(slash + 1));
}

ordered_json property_json(const sysinfo::Instance& instance, const std::string& name,
                           std::string_view cim) {
    const sysinfo::Origin& origin = instance.origin(name);
    // Absence gets its own form, so that it cannot be mistaken for a value of null.
    if (origin.absent) return ordered_json{{"absent", true}};
    ordered_json out = ordered_json::object();
    out["cim"] = std::string(cim);
    if (!origin.variant.empty()) out["variant"] = valid_utf8(origin.variant);
    // With `unmended` set, that is written as "value" and the result of instance.get goes under
    // "mended"; otherwise get supplies "value" itself.
    if (origin.unmended) {
        out["value"] = value_json(*origin.unmended);
        out["mended"] = value_json(instance.get(name));
    } else {
        out["value"] = value_json(instance.get(name));
    }
    return out;
}

// The name must match exactly, case included. Null means the recording has no such class, which
// class_json writes as an empty list of instances.
const rec::Class* recorded_class(const rec::Namespace& name_space, std::string_view name) {
    for (const auto& c : name_space.classes)
        if (c.name == name) return &c;
    return nullptr;
}

ordered_json class_json(const rec::Namespace& name_space, const sysinfo::CatalogEntry& entry) {
    ordered_json out = ordered_json::object();
    out["properties"] = entry.properties;
    if (entry.filter)
        out["filter"] = {{"property", entry.filter->property},
                         {"cim", std::string(entry.filter_cim_type)},
                         {"value", value_json(entry.filter->value)}};
    ordered_json instances = ordered_json::array();
    const rec::Class* recorded = recorded_class(name_space, entry.class_name);
    if (recorded && recorded->error) out["error"] = failure_json(*recorded->error);
    if (recorded) {
        for (const auto& instance : recorded->instances) {
            ordered_json properties = ordered_json::object();
            // `properties` and `cim_types` are read by the same index, so the catalog must keep
            // them equally long and in the same order.
            for (std::size_t i = 0; i < entry.properties.size(); ++i)
                properties[entry.properties[i]] =
                    property_json(instance, entry.properties[i], entry.cim_types[i]);
            instances.push_back(std::move(properties));
        }
    }
    out["instances"] = std::move(instances);
    return out;
}

ordered_json wmi_json(const rec::Recording& recording) {
    ordered_json out = ordered_json::object();
    for (const auto& name_space : recording.namespaces) {
        ordered_json entry = ordered_json::object();
        entry["namespace"] = valid_utf8(name_space.name);
        if (name_space.error) entry["error"] = failure_json(*name_space.error);
        ordered_json classes = ordered_json::object();
        // After a failed namespace "classes" stays an empty object, so that unread classes do not
        // look like classes without instances.
        if (!name_space.error)
            for (const auto& catalog_entry : sysinfo::catalog())
                if (catalog_entry.name_space == name_space.name)
                    classes[std::string(catalog_entry.class_name)] =
                        class_json(name_space, catalog_entry);
        entry["classes"] = std::move(classes);
        out[namespace_key(name_space.name)] = std::move(entry);
    }
    return out;
}

ordered_json os_json(const rec::Recording& recording) {
    ordered_json out = ordered_json::object();
    if (recording.os_error) out["error"] = failure_json(*recording.os_error);
    for (const auto& [name, fact] : recording.os) {
        ordered_json entry{{"value", value_json(fact.value)}};
        // A fact with an error keeps its "value" as well.
        if (fact.error) entry["error"] = failure_json(*fact.error);
        out[name] = std::move(entry);
    }
    return out;
}

ordered_json errors_json(const rec::Recording& recording) {
    ordered_json out = ordered_json::array();
    auto add = [&](const std::string& where, const rec::Failure& failure) {
        out.push_back(ordered_json{{"where", valid_utf8(where)},
                                   {"code", code_json(failure.code)},
                                   {"text", valid_utf8(failure.text)}});
    };
    // The paths are built from the same keys as the sections: a failed
    // root\Microsoft\Windows\Storage is listed as "wmi.storage", and a class in it adds a dot and
    // its name.
    for (const auto& name_space : recording.namespaces) {
        const std::string where = "wmi." + namespace_key(name_space.name);
        if (name_space.error) add(where, *name_space.error);
        for (const auto& c : name_space.classes)
            if (c.error) add(where + "." + c.name, *c.error);
    }
    if (recording.os_error) add("os", *recording.os_error);
    for (const auto& [name, fact] : recording.os)
        if (fact.error) add("os." + name, *fact.error);
    return out;
}

ordered_json machine_json(const rec::Taken& taken) {
    // Stays null when no host is recorded; the member is written either way.
    ordered_json host = nullptr;
    if (taken.host) host = valid_utf8(*taken.host);
    return ordered_json{{"taken", valid_utf8(taken.when)},
                        {"host", host},
                        {"platform", valid_utf8(taken.platform)},
                        {"program",
                         {{"name", valid_utf8(taken.program_name)},
                          {"version", valid_utf8(taken.program_version)}}}};
}

}  // namespace

ordered_json value_json(const sysinfo::Value& value) {
    // A kind added to sysinfo::Value needs an overload here. Signed and unsigned numbers have
    // their own, so a number above the signed 64-bit range is not turned negative.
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

ordered_json report_json(const rec::Recording& recording) {
    ordered_json out;
    out["schema_version"] = rec::SCHEMA_VERSION;
    out["machine"] = machine_json(recording.taken);
    out["summary"] = summary_json(recording);
    out["wmi"] = wmi_json(recording);
    out["os"] = os_json(recording);
    out["errors"] = errors_json(recording);
    return out;
}

std::string unopened_service_message(const std::string& reason) {
    return "the system information service could not be opened: " + reason;
}

std::string json_text(const ordered_json& json) {
    // Without `replace`, dump would throw on invalid UTF-8 and no text would be returned.
    return json.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace report
