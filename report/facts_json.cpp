/*
 * Turns a recording into one JSON document by walking it in a fixed order and sending each key and
 * value straight to a JsonOut. Both public entry points run the same inner write_report and differ
 * in whether the text gathers in one string or leaves through a sink. In the wmi part the catalog
 * decides which classes and properties appear and the recording supplies their values. The errors
 * part walks the recording once more and gathers its failures into one flat list. A function that
 * opens an object or array closes it on each of its paths, early returns included.
 */
#include "facts_json.h"

#include <cstdio>

#include "summary_json.h"
#include "sysinfo/catalog.h"
#include "sysinfo/recorded/recording_file.h"

namespace report {

namespace rec = sysinfo::recorded;

namespace {

// Eight upper-case hex digits in a string, so 5 becomes "0x00000005". An absent code becomes null
// and stays distinct from a code of zero.
void write_code(JsonOut& out, const std::optional<std::uint32_t>& code) {
    if (!code) return out.null();
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<unsigned>(*code));
    out.string(hex);
}

// {"code", "text"}, and a class's `after`.
void write_failure(JsonOut& out, const rec::Failure& failure) {
    out.begin_object();
    out.key("code");
    write_code(out, failure.code);
    out.key("text");
    out.string(failure.text);
    if (failure.after) {
        out.key("after");
        out.number(*failure.after);
    }
    out.end_object();
}

// "root\\Microsoft\\Windows\\Storage" is keyed "storage": its last part, in lower case.
std::string namespace_key(std::string_view name_space) {
    // Only the last part makes the key, so namespaces in one recording must differ there to keep
    // their keys apart. A name without a backslash is used whole.
    const auto slash = name_space.find_last_of('\\');
    return sysinfo::name_key(slash == std::string_view::npos ? name_space
                                                             : name_space.substr(slash + 1));
}

// Writes one of two shapes: "absent" alone, or the CIM type with the value. Where the origin holds
// an unmended value, that one goes under "value" and what get() returns goes under "mended", so a
// reader sees both. Without "mended", "value" is what get() returns.
void write_property(JsonOut& out, const sysinfo::Instance& instance, const std::string& name,
                    std::string_view cim) {
    const sysinfo::Origin origin = instance.origin(name);
    out.begin_object();
    if (origin.absent) {
        out.key("absent");
        out.boolean(true);
        return out.end_object();
    }
    out.key("cim");
    out.string(cim);
    if (!origin.variant.empty()) {
        out.key("variant");
        out.string(origin.variant);
    }
    out.key("value");
    write_value(out, origin.unmended ? *origin.unmended : instance.get(name));
    if (origin.unmended) {
        out.key("mended");
        write_value(out, instance.get(name));
    }
    out.end_object();
}

// The pointer leads into the recording and holds only while its class list is unchanged. Null
// means the class was not recorded, which write_class shows as an empty instance list.
const rec::Class* recorded_class(const rec::Namespace& name_space, std::string_view name) {
    for (const auto& c : name_space.classes)
        if (c.name == name) return &c;
    return nullptr;
}

// The properties and the filter come from the catalog entry, so they are written even for a class
// with no record. An error does not suppress the instances: those recorded are still listed after
// it.
void write_class(JsonOut& out, const rec::Namespace& name_space,
                 const sysinfo::CatalogEntry& entry) {
    out.begin_object();
    out.key("properties");
    out.begin_array();
    for (const auto& property : entry.properties) out.string(property);
    out.end_array();
    if (entry.filter) {
        out.key("filter");
        out.begin_object();
        out.key("property");
        out.string(entry.filter->property);
        out.key("cim");
        out.string(entry.filter_cim_type);
        out.key("value");
        write_value(out, entry.filter->value);
        out.end_object();
    }
    const rec::Class* recorded = recorded_class(name_space, entry.class_name);
    if (recorded && recorded->error) {
        out.key("error");
        write_failure(out, *recorded->error);
    }
    out.key("instances");
    out.begin_array();
    if (recorded) {
        for (const auto& instance : recorded->instances) {
            out.begin_object();
            // cim_types runs parallel to properties: index i must mean the same property in both,
            // or a value would be labelled with another's type.
            for (std::size_t i = 0; i < entry.properties.size(); ++i) {
                out.key(entry.properties[i]);
                write_property(out, instance, entry.properties[i], entry.cim_types[i]);
            }
            out.end_object();
        }
    }
    out.end_array();
    out.end_object();
}

void write_wmi(JsonOut& out, const rec::Recording& recording) {
    out.begin_object();
    for (const auto& name_space : recording.namespaces) {
        out.key(namespace_key(name_space.name));
        out.begin_object();
        out.key("namespace");
        out.string(name_space.name);
        if (name_space.error) {
            out.key("error");
            write_failure(out, *name_space.error);
        }
        out.key("classes");
        out.begin_object();
        // A namespace that failed keeps an empty "classes" object beside its error. Otherwise each
        // catalog entry of that namespace appears, recorded or not, while a recorded class that
        // the catalog lacks is left out here.
        if (!name_space.error)
            for (const auto& entry : sysinfo::catalog())
                if (entry.name_space == name_space.name) {
                    out.key(entry.class_name);
                    write_class(out, name_space, entry);
                }
        out.end_object();
        out.end_object();
    }
    out.end_object();
}

// A failure of the whole part does not hide the facts: those recorded still follow it. A fact with
// an error of its own keeps its "value" key too, so readers can rely on that key.
void write_os(JsonOut& out, const rec::Recording& recording) {
    out.begin_object();
    if (recording.os_error) {
        out.key("error");
        write_failure(out, *recording.os_error);
    }
    for (const auto& [name, fact] : recording.os) {
        out.key(name);
        out.begin_object();
        out.key("value");
        write_value(out, fact.value);
        if (fact.error) {
            out.key("error");
            write_failure(out, *fact.error);
        }
        out.end_object();
    }
    out.end_object();
}

// Each entry says where it belongs by a dotted path: "wmi.storage" for a namespace, that path with
// ".", then the class name for a class, "os" for the whole OS part and "os." with the fact's name
// for one fact. Namespaces come first, each before its classes. The `after` number is not repeated
// here.
void write_errors(JsonOut& out, const rec::Recording& recording) {
    out.begin_array();
    auto add = [&](const std::string& where, const rec::Failure& failure) {
        out.begin_object();
        out.key("where");
        out.string(where);
        out.key("code");
        write_code(out, failure.code);
        out.key("text");
        out.string(failure.text);
        out.end_object();
    };
    for (const auto& name_space : recording.namespaces) {
        const std::string where = "wmi." + namespace_key(name_space.name);
        if (name_space.error) add(where, *name_space.error);
        for (const auto& c : name_space.classes)
            if (c.error) add(where + "." + c.name, *c.error);
    }
    if (recording.os_error) add("os", *recording.os_error);
    for (const auto& [name, fact] : recording.os)
        if (fact.error) add("os." + name, *fact.error);
    out.end_array();
}

void write_machine(JsonOut& out, const rec::Taken& taken) {
    out.begin_object();
    out.key("taken");
    out.string(taken.when);
    out.key("host");
    if (taken.host)
        out.string(*taken.host);
    else
        out.null();
    out.key("platform");
    out.string(taken.platform);
    out.key("program");
    out.begin_object();
    out.key("name");
    out.string(taken.program_name);
    out.key("version");
    out.string(taken.program_version);
    out.end_object();
    out.end_object();
}

}  // namespace

// One overload for each kind of value, chosen by std::visit. Signed and unsigned numbers stay
// apart because an unsigned value above the signed 64-bit maximum would turn negative if
// converted. An empty list is written as an empty array, not as null.
void write_value(JsonOut& out, const sysinfo::Value& value) {
    struct Visitor {
        JsonOut& out;
        void operator()(std::monostate) const { out.null(); }
        void operator()(bool b) const { out.boolean(b); }
        void operator()(std::int64_t n) const { out.number(n); }
        void operator()(std::uint64_t n) const { out.number(n); }
        void operator()(const std::string& s) const { out.string(s); }
        void operator()(const sysinfo::Texts& list) const {
            out.begin_array();
            for (const auto& item : list) out.string(item);
            out.end_array();
        }
    };
    std::visit(Visitor{out}, value);
}

namespace {

// The key order is fixed by the order of the calls, since the output is a stream and nothing can
// be moved later. A given summary spares working it out from the recording again.
void write_report(JsonOut& out, const rec::Recording& recording,
                  std::optional<std::string_view> summary) {
    out.begin_object();
    out.key("schema_version");
    out.number(std::int64_t{rec::SCHEMA_VERSION});
    out.key("machine");
    write_machine(out, recording.taken);
    out.key("summary");
    if (summary)
        out.laid_out(*summary);
    else
        write_summary(out, recording);
    out.key("wmi");
    write_wmi(out, recording);
    out.key("os");
    write_os(out, recording);
    out.key("errors");
    write_errors(out, recording);
    out.end_object();
}

}  // namespace

std::string report_text(const rec::Recording& recording) {
    std::string text;
    JsonOut out(text);
    write_report(out, recording, std::nullopt);
    text += '\n';
    return text;
}

void write_report(const rec::Recording& recording, const JsonSink& sink,
                  std::optional<std::string_view> summary) {
    std::string piece;
    JsonOut out(piece, sink);
    write_report(out, recording, summary);
    // The line feed must join the buffer before flush() hands over what is left; added afterwards,
    // it would stay in `piece` and not reach the sink.
    piece += '\n';
    out.flush();
}

std::string unopened_service_message(const std::string& reason) {
    return "the system information service could not be opened: " + reason;
}

}  // namespace report
