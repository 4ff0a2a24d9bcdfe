/*
 * Parses a recording from JSON text into a `Recording`, and refuses it with the place and the
 * reason at the first rule it breaks. The text is first checked whole for syntax and depth, then
 * for its schema version, and only then walked from the root down through machine, wmi and os.
 * Members may come in any order, so a rule that ties two members together is applied after the
 * loop, or by marking a value and reading it again. Unknown members are mostly skipped, repeated
 * known ones are refused, and counts are capped as they grow.
 */
#include "recording_file.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_set>

#include "document_reading.h"
#include "file_bytes.h"
#include "file_kind.h"
#include "sysinfo/catalog.h"
#include "sysinfo/variant_names.h"
#include "text_encoding.h"

namespace sysinfo::recorded {

namespace {

using namespace reading;

// The CIM type a property is recorded with: one of the names the format knows, and the one
// Microsoft documents where the class is one the views read.
CimType cim_at(Reader& r, const Where& where, std::string_view class_name,
               std::string_view property, std::string& name) {
    name = r.peek() == Kind::String ? r.string() : std::string();
    // A class and property with a documented type must be recorded with exactly that type; for the
    // others, any type name the format knows will do.
    const std::string_view documented = cim_type(class_name, property);
    if (!documented.empty() && name != documented)
        expect(where, "\"" + std::string(documented) + "\" (its documented CIM type)");
    const auto type = cim_type_named(name);
    if (!type)
        expect(where, "a CIM type (string, string[], boolean, uint8 to uint64, sint8 to sint64)");
    return *type;
}

// {"cim", "variant", "value", "mended"} or {"absent": true}. The value is read once its type
// is known, wherever the members stand.
void read_property(Reader& r, const std::string& name, const Where& where,
                   std::string_view class_name, Instance& instance) {
    begin_object(r, where);
    std::optional<bool> absent;
    std::optional<CimType> type;
    std::string cim;
    Origin origin;
    // Positions, not values: `value` may stand before `cim`, and it cannot be checked until the
    // type is known.
    std::optional<std::size_t> value_at, mended_at;
    Seen seen;
    std::string key;
    while (r.next_member(key)) {
        const Where at = where / key;
        if (key == "absent") {
            seen.add(where, "absent");
            if (r.peek() != Kind::Boolean) expect(at, "true or false");
            absent = r.boolean();
        } else if (key == "cim") {
            seen.add(where, "cim");
            type = cim_at(r, at, class_name, name, cim);
        } else if (key == "variant") {
            seen.add(where, "variant");
            if (auto variant = optional_text(r, at)) {
                if (!is_variant_type_name(*variant))
                    expect(at, "a VARIANT type (\"VT_BSTR\", \"VT_ARRAY|VT_BSTR\", ...) or null");
                origin.variant = std::move(*variant);
            }
        } else if (key == "value" || key == "mended") {
            // The mark must be taken before the skip, which moves the reader past the value.
            seen.add(where, key == "value" ? "value" : "mended");
            (key == "value" ? value_at : mended_at) = r.mark();
            r.skip();
        } else {
            r.skip();
        }
    }
    // `"absent": false` counts as if the member were not there, so `cim` and `value` are then
    // required as usual.
    if (absent.value_or(false)) {
        // A `variant` of null leaves the origin's text empty and so passes beside `absent`; a
        // named one does not.
        if (type || value_at || mended_at || !origin.variant.empty())
            expect(where, "{\"absent\": true} alone");
        instance.set(name, Value{}, Origin{true, {}, std::nullopt});
        return;
    }
    if (!type) throw refusal::missing(where.text(), "cim");
    if (!value_at) throw refusal::missing(where.text(), "value");
    // A second reader goes back to the mark, while `r` stays past this property, ready for the
    // caller's next member.
    Reader value_reader = r.at(*value_at);
    Value value = typed_value(value_reader, where / "value", cim, *type,
                              whole_range(*type, class_name, name));
    if (mended_at) {
        // The program's own figure beside the provider's: as wide as the views take it.
        CimType wide = *type;
        // Whole numbers are widened to 64 bits and keep their signedness. A uint32 property can
        // thus have a mended value of 5000000000, though its own `value` must fit 32 bits.
        if (wide.kind == CimType::Kind::Unsigned || wide.kind == CimType::Kind::Signed)
            wide.bits = 64;
        Reader mended_reader = r.at(*mended_at);
        // The provider's value moves into the origin before `value` takes the mended one; the
        // other way round it would be lost.
        origin.unmended = std::move(value);
        value = typed_value(mended_reader, where / "mended", cim, wide, whole_range(wide, "", ""));
    }
    instance.set(name, std::move(value), std::move(origin));
}

// The class the views read under this name, if they read it.
const CatalogEntry* catalog_entry(std::string_view class_name) {
    for (const auto& entry : catalog())
        if (same_name(entry.class_name, class_name)) return &entry;
    return nullptr;
}

// Every property is checked; only those the views read are kept (`read`: the class's entry),
// so what a recording costs in memory is bounded by what replay can answer.
void read_instance(Reader& r, const Where& where, std::string_view class_name,
                   const CatalogEntry* read, Instance& out) {
    begin_object(r, where);
    Instance names;  // every property met, as null: each name once
    std::string name;
    while (r.next_member(name)) {
        const Where at = where / name;
        check_name(name, at);
        // Tested before the name is added, so exactly MAX_PROPERTIES are accepted and the next one
        // is refused. Names that will be dropped count too.
        if (names.properties().size() == MAX_PROPERTIES)
            throw refusal::too_many(where.text(), MAX_PROPERTIES, "properties");
        if (names.has(name)) throw refusal::twice(where.text(), name);
        names.set(name, Value{});
        // `read` is null for a class outside the catalog, and then none of its properties is kept.
        const bool kept = read && std::any_of(read->properties.begin(), read->properties.end(),
                                              [&](const auto& p) { return same_name(p, name); });
        Instance checked;  // a property no view reads: checked, then dropped
        read_property(r, name, at, class_name, kept ? out : checked);
    }
}

// The items of an instance's list values.
std::size_t list_items(const Instance& instance) {
    std::size_t count = 0;
    for (const auto& [name, value] : instance.properties())
        if (const auto* list = std::get_if<Texts>(&value)) count += list->size();
    return count;
}

// `properties` (the names the views read) and `filter` are checked, not kept: the program
// writes its own, from the catalog.
void check_properties(Reader& r, const Where& where) {
    if (r.peek() != Kind::Array) expect(where, "an array of names");
    r.begin_array();
    for (std::size_t i = 0; r.next_item(); ++i) {
        // next_item() has already found an item here, so a list of exactly MAX_PROPERTIES names
        // passes and one more is refused.
        if (i == MAX_PROPERTIES) throw refusal::too_many(where.text(), MAX_PROPERTIES, "names");
        check_name(text_at(r, where[i]), where[i]);
    }
}

void check_filter(Reader& r, const Where& where) {
    // A null filter means there is none. The null must still be consumed, or the caller's next
    // member would be read from the wrong place.
    if (r.peek() == Kind::Null) return r.skip();
    begin_object(r, where);
    bool has_property = false;
    std::optional<CimType> type;
    std::string cim;
    std::optional<std::size_t> value_at;
    Seen seen;
    std::string key;
    while (r.next_member(key)) {
        const Where at = where / key;
        if (key == "property") {
            seen.add(where, "property");
            check_name(text_at(r, at), at);
            has_property = true;
        } else if (key == "cim") {
            seen.add(where, "cim");
            type = cim_at(r, at, "", "", cim);
        } else if (key == "value") {
            seen.add(where, "value");
            value_at = r.mark();
            r.skip();
        } else {
            r.skip();
        }
    }
    if (!has_property) throw refusal::missing(where.text(), "property");
    // A filter may name a property without a value, but a value needs `cim` to be checked against.
    // This test also protects the `*type` below.
    if (value_at && !type) throw refusal::missing(where.text(), "cim");
    if (value_at) {
        Reader value = r.at(*value_at);
        // The result is dropped: the call is made for its refusal of a value that does not fit the
        // type.
        typed_value(value, where / "value", cim, *type, whole_range(*type, "", ""));
    }
}

// `list_items`: the items of the list values kept so far, in the whole recording.
Class read_class(Reader& r, const std::string& name, const Where& where,
                 std::size_t& list_items_kept) {
    begin_object(r, where);
    Class out{name, std::nullopt, {}};
    bool has_instances = false;
    // Kept apart from `out.instances.size()`, which stays 0 for a class outside the catalog: the
    // limit and the comparison with `error.after` concern what the file holds.
    std::size_t count = 0;  // instances, kept or not
    Seen seen;
    std::string key;
    while (r.next_member(key)) {
        const Where at = where / key;
        if (key == "properties") {
            seen.add(where, "properties");
            check_properties(r, at);
        } else if (key == "filter") {
            seen.add(where, "filter");
            check_filter(r, at);
        } else if (key == "error") {
            seen.add(where, "error");
            out.error = optional_failure(r, at, true);
        } else if (key == "instances") {
            seen.add(where, "instances");
            if (r.peek() != Kind::Array) expect(at, "an array");
            // Looked up once per class; null means that the instances below are checked and
            // counted but not stored.
            const CatalogEntry* read = catalog_entry(name);
            r.begin_array();
            for (; r.next_item(); ++count) {
                if (count == MAX_INSTANCES)
                    throw refusal::too_many(at.text(), MAX_INSTANCES, "instances");
                Instance instance;
                read_instance(r, at[count], name, read, instance);
                // Only kept properties reach `instance`, so dropped lists cost nothing here. The
                // total runs on across classes and namespaces, so many small lists meet the same
                // limit as one large one.
                list_items_kept += list_items(instance);
                if (list_items_kept > MAX_LIST_ITEMS_KEPT)
                    throw refusal::too_many(at[count].text(), MAX_LIST_ITEMS_KEPT,
                                            "list items in the recording");
                if (read) out.instances.push_back(std::move(instance));
            }
            has_instances = true;
        } else {
            r.skip();
        }
    }
    if (!has_instances) throw refusal::missing(where.text(), "instances");
    // A failed query has no instances, or those it delivered before `after` failed it.
    if (out.error) {
        // Done after the loop, since `error` may follow `instances`. An error with `after` 3 needs
        // exactly 3 instances; one without `after` needs an empty array. Without an error, the
        // number is free up to the limit.
        const std::uint64_t delivered = out.error->after.value_or(0);
        if (count != delivered)
            expect(where / "instances",
                   out.error->after
                       ? "as many instances as error.after says (" + std::to_string(delivered) + ")"
                       : "[] (the query failed)");
    }
    return out;
}

Namespace read_namespace(Reader& r, const Where& where, std::size_t& list_items_kept) {
    begin_object(r, where);
    Namespace out;
    bool has_name = false;
    Seen seen;
    // A set, so that finding a repeated class does not mean comparing each new name with those
    // before it.
    std::unordered_set<std::string> classes;  // their name_key
    std::string key;
    while (r.next_member(key)) {
        const Where at = where / key;
        if (key == "namespace") {
            seen.add(where, "namespace");
            out.name = text_at(r, at, MAX_NAME_BYTES);
            has_name = true;
        } else if (key == "error") {
            seen.add(where, "error");
            out.error = optional_failure(r, at);
        } else if (key == "classes") {
            seen.add(where, "classes");
            begin_object(r, at);
            std::string name;
            while (r.next_member(name)) {
                const Where class_at = at / name;
                check_name(name, class_at);
                if (out.classes.size() == MAX_CLASSES)
                    throw refusal::too_many(at.text(), MAX_CLASSES, "classes");
                // Compared by name_key, not by the spelling in the file, and before read_class, so
                // a repeated class is refused without reading its body.
                if (!classes.insert(name_key(name)).second) throw refusal::twice(at.text(), name);
                out.classes.push_back(read_class(r, name, class_at, list_items_kept));
            }
        } else {
            r.skip();
        }
    }
    if (!has_name) throw refusal::missing(where.text(), "namespace");
    // Left until both members have been seen, as they may come in either order. An empty `classes`
    // object, or none, is accepted beside an error.
    if (out.error && !out.classes.empty()) expect(where / "classes", "{} (the namespace failed)");
    return out;
}

std::vector<Namespace> read_wmi(Reader& r, const Where& where) {
    begin_object(r, where);
    std::vector<Namespace> out;
    std::vector<std::string> keys;
    // One count for the whole file, passed by reference down to read_class; starting it again for
    // each namespace would multiply the limit.
    std::size_t list_items_kept = 0;
    std::string key;
    while (r.next_member(key)) {
        const Where at = where / key;
        check_name(key, at);
        if (out.size() == MAX_NAMESPACES)
            throw refusal::too_many(where.text(), MAX_NAMESPACES, "namespaces");
        // Keys are compared exactly as written. A plain scan is enough because MAX_NAMESPACES
        // bounds the list.
        for (const auto& known : keys)
            if (known == key) throw refusal::twice(where.text(), key);
        keys.push_back(key);
        // The key serves for the place in messages and for finding repeats; the namespace's own
        // name comes from its `namespace` member.
        out.push_back(read_namespace(r, at, list_items_kept));
    }
    return out;
}

void read_os(Reader& r, const Where& where, Recording& recording) {
    begin_object(r, where);
    Seen seen;
    std::string key;
    while (r.next_member(key)) {
        const Where at = where / key;
        // `error` stands beside the facts and speaks for all of them, so it is handled before the
        // key is looked up as a fact name.
        if (key == "error") {
            seen.add(where, "error");
            recording.os_error = optional_failure(r, at);
            continue;
        }
        const char* const* known = std::find_if(std::begin(OS_FACT_NAMES), std::end(OS_FACT_NAMES),
                                                [&](const char* name) { return key == name; });
        if (known == std::end(OS_FACT_NAMES)) {
            r.skip();
            continue;
        }
        // Facts are appended as they are read, so the recording itself shows whether this one has
        // been met before.
        if (recording.fact(key)) throw refusal::twice(where.text(), key);
        begin_object(r, at);
        Fact fact;
        std::optional<std::size_t> value_at;
        std::string member;
        Seen fact_seen;
        while (r.next_member(member)) {
            if (member == "value") {
                fact_seen.add(at, "value");
                value_at = r.mark();
                r.skip();
            } else if (member == "error") {
                fact_seen.add(at, "error");
                fact.error = optional_failure(r, at / "error");
            } else {
                r.skip();
            }
        }
        // Required even for a failed fact, which must spell its value out as null.
        if (!value_at) throw refusal::missing(at.text(), "value");
        Reader value = r.at(*value_at);
        const Where value_where = at / "value";
        // The error may stand after the value, hence the mark: only now is it known whether null
        // or a real value is due. A failed fact keeps its default value.
        if (fact.error) {
            if (value.peek() != Kind::Null) expect(value_where, "null beside an error");
        } else if (key == "TotalPhysicalMemory") {
            const CimType bytes{CimType::Kind::Unsigned, 64};
            if (value.peek() != Kind::Number) expect(value_where, "a whole number of bytes");
            fact.value =
                typed_value(value, value_where, "uint64", bytes, whole_range(bytes, "", ""));
        } else {
            fact.value = text_at(value, value_where);
        }
        // Stored in the file's order. A fact that the file lacks is not refused here; replay
        // throws when it is asked for.
        recording.os.emplace_back(*known, std::move(fact));
    }
}

// "2026-12-18T23:20:05Z": a real time of day on a real date.
bool is_utc_time(std::string_view t) {
    // The length and the separators come first, so that the fixed offsets used below are within
    // the text.
    if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':' || t[19] != 'Z')
        return false;
    // Demands that all `n` characters are digits: from_chars would take "-1" as a number and would
    // stop early at "1:", so the sign and the end are tested as well.
    auto number = [&](std::size_t from, std::size_t n, int& out) {
        auto [end, error] = std::from_chars(t.data() + from, t.data() + from + n, out);
        return error == std::errc() && end == t.data() + from + n && t[from] != '-' &&
               t[from] != '+';
    };
    int year, month, day, hour, minute, second;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) ||
        !number(14, 2, minute) || !number(17, 2, second))
        return false;
    // February stands at 29, and the comparison below puts 28 in its place outside leap years. By
    // this rule 2000 is a leap year and 1900 is not.
    static constexpr int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month's range is tested before `DAYS[month - 1]` is read, so month 0 or 13 never indexes
    // the table. 2026-02-29 fails against 28, and a second of 60 is refused.
    return month >= 1 && month <= 12 && day >= 1 &&
           day <= (month == 2 && !leap ? 28 : DAYS[month - 1]) && hour < 24 && minute < 60 &&
           second < 60;
}

Taken read_machine(Reader& r, const Where& where) {
    begin_object(r, where);
    Taken taken;
    bool has_taken = false, has_platform = false;
    Seen seen;
    std::string key;
    while (r.next_member(key)) {
        const Where at = where / key;
        if (key == "taken") {
            seen.add(where, "taken");
            taken.when = text_at(r, at);
            if (!is_utc_time(taken.when))
                expect(at, "a UTC time in ISO 8601 to the second (\"2026-12-18T23:20:05Z\")");
            has_taken = true;
        } else if (key == "host") {
            seen.add(where, "host");
            taken.host = optional_text(r, at);
        } else if (key == "platform") {
            seen.add(where, "platform");
            taken.platform = text_at(r, at);
            if (taken.platform != "windows" && taken.platform != "linux")
                expect(at, "\"windows\" or \"linux\"");
            has_platform = true;
        } else if (key == "program") {
            seen.add(where, "program");
            begin_object(r, at);
            std::string member;
            Seen program_seen;
            while (r.next_member(member)) {
                if (member == "name" || member == "version") {
                    // Both names share one branch, so the name given to `program_seen` must be
                    // chosen the same way as the field that is filled. Null gives an empty text.
                    program_seen.add(at, member == "name" ? "name" : "version");
                    (member == "name" ? taken.program_name : taken.program_version) =
                        optional_text(r, at / member).value_or("");
                } else {
                    r.skip();
                }
            }
        } else {
            r.skip();
        }
    }
    // Only these two are required; a missing host stays unset, and a missing program leaves its
    // name and version empty.
    if (!has_taken) throw refusal::missing(where.text(), "taken");
    if (!has_platform) throw refusal::missing(where.text(), "platform");
    return taken;
}

// The schema first, wherever the member stands: another schema's members mean other things.
void check_schema_version(std::string_view text) {
    // A reader of its own, so the caller's reader is still at the start of the text afterwards.
    // The root must already be known to be an object.
    Reader r(text);
    r.begin_object();
    std::string key;
    while (r.next_member(key)) {
        if (key != "schema_version") {
            r.skip();
            continue;
        }
        // A value that is not a number becomes a default Number, whose kind is Other, and so falls
        // through to the general message at the end.
        const json::Number n = r.peek() == Kind::Number ? r.number() : json::Number{};
        if (n.kind == json::Number::Kind::Unsigned && n.unsigned_value == SCHEMA_VERSION) return;
        // The refusal takes a signed number, so only values up to INT64_MAX are named in it;
        // larger ones get the general message too.
        if (n.kind == json::Number::Kind::Unsigned && n.unsigned_value <= INT64_MAX)
            throw refusal::other_schema(static_cast<std::int64_t>(n.unsigned_value),
                                        SCHEMA_VERSION);
        if (n.kind == json::Number::Kind::Negative)
            throw refusal::other_schema(n.negative_value, SCHEMA_VERSION);
        expect(ROOT / "schema_version", "the whole number " + std::to_string(SCHEMA_VERSION));
    }
    throw refusal::no_schema_version();
}

}  // namespace

Recording parse_recording(std::string_view text) {
    // Must come before any Reader is used, since Reader walks only text that check() accepted.
    if (auto fault = json::check(text, MAX_DEPTH)) {
        switch (fault->kind) {
            case json::Fault::Kind::TooDeep:
                throw refusal::too_deep(MAX_DEPTH, fault->byte);
            case json::Fault::Kind::NumberOutOfRange:
                throw refusal::number_out_of_range(fault->byte);
            default:
                throw refusal::not_json(fault->byte);
        }
    }
    Reader r(text);
    if (r.peek() != Kind::Object) throw refusal::not_an_object();
    // Runs before any other member is interpreted, so a file with another schema is refused for
    // its version and not for some member that looks wrong under this one.
    check_schema_version(text);
    Recording recording;
    bool has_machine = false, has_wmi = false, has_os = false;
    Seen seen;
    r.begin_object();
    std::string key;
    while (r.next_member(key)) {
        const Where at = ROOT / key;
        if (key == "machine") {
            seen.add(ROOT, "machine");
            recording.taken = read_machine(r, at);
            has_machine = true;
        } else if (key == "wmi") {
            seen.add(ROOT, "wmi");
            recording.namespaces = read_wmi(r, at);
            has_wmi = true;
        } else if (key == "os") {
            seen.add(ROOT, "os");
            read_os(r, at, recording);
            has_os = true;
        } else if (key == "summary") {
            // Kept as it stands, to compare with the summary its facts give.
            seen.add(ROOT, "summary");
            // raw() gives a view into the text, which may not outlive this call, so the recording
            // takes a copy.
            recording.file_summary = std::string(r.raw());
        } else {
            // The version has been checked already; it is noted here so that a second
            // `schema_version` is refused.
            if (key == "schema_version") seen.add(ROOT, "schema_version");
            r.skip();
        }
    }
    // An empty place stands for the root. `summary` is not among the required members.
    if (!has_machine) throw refusal::missing("", "machine");
    if (!has_wmi) throw refusal::missing("", "wmi");
    if (!has_os) throw refusal::missing("", "os");
    return recording;
}

std::filesystem::path path_of_utf8(std::string_view name) {
    // Built from char8_t, which std::filesystem reads as UTF-8 on every platform; plain char would
    // be taken in the system's own narrow encoding, which on Windows may differ.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

Recording load_recording(const std::filesystem::path& path) {
    // Told from its name and attributes first: opening a FIFO, a pipe or a device can block.
    switch (const FileCheck check = check_file(path); check.kind) {
        case FileKind::Missing:
            throw refusal::no_such_file();
        case FileKind::Unreadable:
            throw refusal::unreadable(check.reason);
        case FileKind::Other:
            throw refusal::not_regular();
        case FileKind::Regular:
            break;
    }
    // The bytes become UTF-8 before parsing, so the positions in JSON faults count bytes of the
    // converted text. The size limit applies earlier, to the file as it is stored.
    return parse_recording(utf8_text(read_file_bytes(path, MAX_FILE_BYTES)));
}

}  // namespace sysinfo::recorded
