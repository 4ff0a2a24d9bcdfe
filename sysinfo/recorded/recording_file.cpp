#include "recording_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "file_kind.h"

namespace sysinfo::recorded {

namespace {

using nlohmann::json;

// A file that parses but does not hold what a report holds: which part, and what it lacks.
[[noreturn]] void bad(const std::string& where, const std::string& what) {
    throw RecordingError("is not a report this program can read (" +
                         (where.empty() ? what : where + ": " + what) + ")");
}

// Nesting deeper than any recording, refused before parsing so no reader recurses far.
void check_depth(std::string_view bytes) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH)
                throw RecordingError("nests deeper than " + std::to_string(MAX_DEPTH) +
                                     " levels (at byte " + std::to_string(i) + ")");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

const json& member(const json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) bad(where, std::string("has no \"") + key + "\"");
    return *found;
}

const json& object_at(const json& object, const char* key, const std::string& where) {
    const json& value = member(object, key, where);
    if (!value.is_object()) bad(where.empty() ? key : where + "." + key, "an object expected");
    return value;
}

std::string text_at(const json& value, const std::string& where) {
    if (!value.is_string()) bad(where, "a string expected");
    return value.get<std::string>();
}

std::optional<std::string> optional_text(const json& object, const char* key,
                                         const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    return text_at(*found, where + "." + key);
}

// "0x8004100E", or null.
Failure failure_at(const json& value, const std::string& where) {
    if (!value.is_object()) bad(where, "an object {\"code\", \"text\"} expected");
    Failure failure;
    failure.text = text_at(member(value, "text", where), where + ".text");
    auto code = value.find("code");
    if (code != value.end() && !code->is_null()) {
        const std::string hex = text_at(*code, where + ".code");
        std::uint32_t number = 0;
        const bool prefixed = hex.size() > 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X');
        auto [end, error] =
            prefixed ? std::from_chars(hex.data() + 2, hex.data() + hex.size(), number, 16)
                     : std::from_chars_result{hex.data(), std::errc::invalid_argument};
        if (error != std::errc() || end != hex.data() + hex.size())
            bad(where + ".code", "a code \"0x8004100E\" or null expected");
        failure.code = number;
    }
    return failure;
}

std::optional<Failure> optional_failure(const json& object, const std::string& where) {
    auto found = object.find("error");
    if (found == object.end() || found->is_null()) return std::nullopt;
    return failure_at(*found, where + ".error");
}

// null, true/false, a whole number (signed where the CIM type is), a string, or strings.
Value value_at(const json& value, std::string_view cim, const std::string& where) {
    switch (value.type()) {
        case json::value_t::null:
            return Value{};
        case json::value_t::boolean:
            return value.get<bool>();
        case json::value_t::number_unsigned: {
            const auto n = value.get<std::uint64_t>();
            if (cim.starts_with("sint") && n <= static_cast<std::uint64_t>(INT64_MAX))
                return static_cast<std::int64_t>(n);
            return n;
        }
        case json::value_t::number_integer:
            return value.get<std::int64_t>();
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::array: {
            Texts texts;
            texts.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                texts.push_back(text_at(value[i], where + "[" + std::to_string(i) + "]"));
            return texts;
        }
        default:
            bad(where, "null, true, false, a whole number, a string or strings expected");
    }
}

void read_property(const std::string& name, const json& property, Instance& instance,
                   const std::string& where) {
    if (!property.is_object()) bad(where, "a property object expected");
    auto absent = property.find("absent");
    if (absent != property.end()) {
        if (!absent->is_boolean()) bad(where + ".absent", "true or false expected");
        if (absent->get<bool>()) {
            instance.set(name, Value{}, Origin{true, {}, std::nullopt});
            return;
        }
    }
    std::string cim;
    if (auto found = property.find("cim"); found != property.end() && !found->is_null())
        cim = text_at(*found, where + ".cim");
    Origin origin;
    if (auto variant = optional_text(property, "variant", where)) origin.variant = *variant;
    Value value = value_at(member(property, "value", where), cim, where + ".value");
    if (auto mended = property.find("mended"); mended != property.end()) {
        origin.unmended = std::move(value);
        value = value_at(*mended, cim, where + ".mended");
    }
    instance.set(name, std::move(value), std::move(origin));
}

Class read_class(const std::string& name, const json& object, const std::string& where) {
    if (!object.is_object()) bad(where, "an object expected");
    Class out{name, optional_failure(object, where), {}};
    if (auto properties = object.find("properties"); properties != object.end()) {
        if (!properties->is_array()) bad(where + ".properties", "an array of names expected");
        for (std::size_t i = 0; i < properties->size(); ++i)
            text_at((*properties)[i], where + ".properties[" + std::to_string(i) + "]");
    }
    if (auto filter = object.find("filter"); filter != object.end() && !filter->is_null()) {
        if (!filter->is_object()) bad(where + ".filter", "an object expected");
        text_at(member(*filter, "property", where + ".filter"), where + ".filter.property");
    }
    const json& instances = member(object, "instances", where);
    if (!instances.is_array()) bad(where + ".instances", "an array expected");
    out.instances.reserve(instances.size());
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const std::string at = where + ".instances[" + std::to_string(i) + "]";
        const json& properties = instances[i];
        if (!properties.is_object()) bad(at, "an object expected");
        Instance instance;
        for (const auto& [property, value] : properties.items())
            read_property(property, value, instance, at + "." + property);
        out.instances.push_back(std::move(instance));
    }
    return out;
}

std::vector<Namespace> read_wmi(const json& wmi) {
    std::vector<Namespace> out;
    for (const auto& [key, object] : wmi.items()) {
        const std::string where = "wmi." + key;
        if (!object.is_object()) bad(where, "an object expected");
        Namespace name_space{text_at(member(object, "namespace", where), where + ".namespace"),
                             optional_failure(object, where),
                             {}};
        if (auto classes = object.find("classes"); classes != object.end()) {
            if (!classes->is_object()) bad(where + ".classes", "an object expected");
            for (const auto& [name, value] : classes->items())
                name_space.classes.push_back(read_class(name, value, where + ".classes." + name));
        }
        out.push_back(std::move(name_space));
    }
    return out;
}

void read_os(const json& os, Recording& recording) {
    recording.os_error = optional_failure(os, "os");
    for (const char* name : OS_FACT_NAMES) {
        auto found = os.find(name);
        if (found == os.end()) continue;
        const std::string where = std::string("os.") + name;
        if (!found->is_object()) bad(where, "an object {\"value\"} expected");
        Fact fact{value_at(member(*found, "value", where), "", where + ".value"),
                  optional_failure(*found, where)};
        const bool number = std::string_view(name) == "TotalPhysicalMemory";
        if (!fact.error && number && !as_unsigned(fact.value))
            bad(where + ".value", "a whole number of bytes expected");
        if (!fact.error && !number && !std::holds_alternative<std::string>(fact.value))
            bad(where + ".value", "a string expected");
        recording.os.emplace_back(name, std::move(fact));
    }
}

Taken read_machine(const json& machine) {
    Taken taken;
    taken.when = text_at(member(machine, "taken", "machine"), "machine.taken");
    taken.host = optional_text(machine, "host", "machine");
    taken.platform = text_at(member(machine, "platform", "machine"), "machine.platform");
    if (auto program = machine.find("program"); program != machine.end()) {
        if (!program->is_object()) bad("machine.program", "an object expected");
        taken.program_name = optional_text(*program, "name", "machine.program").value_or("");
        taken.program_version = optional_text(*program, "version", "machine.program").value_or("");
    }
    return taken;
}

}  // namespace

Recording parse_recording(std::string_view bytes) {
    check_depth(bytes);
    json document;
    try {
        document = json::parse(bytes.begin(), bytes.end());
    } catch (const json::parse_error& e) {
        throw RecordingError("is not JSON (at byte " + std::to_string(e.byte) + ")");
    } catch (const json::exception&) {
        // A number beyond any the format holds (1e999) is no parse error to the library.
        throw RecordingError("is not JSON: it holds a number out of range");
    }
    if (!document.is_object()) throw RecordingError("is not a report: not a JSON object");
    auto version = document.find("schema_version");
    if (version == document.end())
        throw RecordingError("is not a report of tovaro-report --json: it has no schema_version");
    if (!version->is_number_integer() || version->get<std::int64_t>() != SCHEMA_VERSION) {
        const std::string shown = version->is_number_integer()
                                      ? std::to_string(version->get<std::int64_t>())
                                      : std::string("not a number");
        throw RecordingError("is a report of schema " + shown + "; this program reads schema " +
                             std::to_string(SCHEMA_VERSION));
    }
    Recording recording;
    recording.taken = read_machine(object_at(document, "machine", ""));
    recording.namespaces = read_wmi(object_at(document, "wmi", ""));
    read_os(object_at(document, "os", ""), recording);
    return recording;
}

std::filesystem::path path_of_utf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

Recording load_recording(const std::filesystem::path& path) {
    switch (const FileCheck check = check_file(path); check.kind) {
        case FileKind::Missing:
            throw RecordingError("no such file");
        case FileKind::Unreadable:
            throw RecordingError("cannot be read: " + check.reason);
        case FileKind::Other:
            throw RecordingError("is not a regular file");
        case FileKind::Regular:
            break;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int reason = errno;
        throw RecordingError(std::string("cannot be read") +
                             (reason ? std::string(": ") + std::strerror(reason) : std::string()));
    }
    std::string bytes;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof(buffer));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > MAX_FILE_BYTES)
            throw RecordingError("is larger than 64 MiB, more than any report");
    }
    if (in.bad()) throw RecordingError("cannot be read");
    return parse_recording(bytes);
}

}  // namespace sysinfo::recorded
