#include "refusals.h"

namespace sysinfo::recorded {

std::string refusal_message(std::string_view file, const RecordingError& error) {
    return std::string(file) + ": " + error.what();
}

namespace refusal {

namespace {

std::string at_byte(std::size_t byte) { return " (at byte " + std::to_string(byte) + ")"; }

// "wmi.cimv2: " before what is wrong there; nothing for the whole document.
std::string place(const std::string& where) { return where.empty() ? "" : where + ": "; }

}  // namespace

RecordingError no_such_file() { return RecordingError("no such file"); }
RecordingError not_regular() { return RecordingError("is not a regular file"); }
RecordingError unreadable(const std::string& reason) {
    return RecordingError(reason.empty() ? "cannot be read" : "cannot be read: " + reason);
}
RecordingError too_large(std::uint64_t max_bytes) {
    return RecordingError("is larger than " + std::to_string(max_bytes >> 20) +
                          " MiB, more than any report");
}
RecordingError not_json(std::size_t byte) { return RecordingError("is not JSON" + at_byte(byte)); }
RecordingError number_out_of_range(std::size_t byte) {
    return RecordingError("is not JSON: a number out of range" + at_byte(byte));
}
RecordingError broken_utf16(std::size_t byte) {
    return RecordingError("is not JSON: broken UTF-16" + at_byte(byte));
}
RecordingError too_deep(int max_depth, std::size_t byte) {
    return RecordingError("nests deeper than " + std::to_string(max_depth) + " levels" +
                          at_byte(byte));
}
RecordingError not_an_object() { return RecordingError("is not a report: not a JSON object"); }
RecordingError no_schema_version() {
    return RecordingError("is not a report of tovaro-report --json: it has no schema_version");
}
RecordingError other_schema(std::int64_t version, int readable) {
    return RecordingError("is a report of schema " + std::to_string(version) +
                              "; this program reads schema " + std::to_string(readable),
                          version);
}
RecordingError missing(const std::string& where, std::string_view key) {
    return RecordingError(place(where) + "has no \"" + std::string(key) + "\"");
}
RecordingError twice(const std::string& where, std::string_view key) {
    return RecordingError(place(where) + "has \"" + std::string(key) + "\" twice");
}
RecordingError expected(const std::string& where, const std::string& what) {
    return RecordingError(place(where) + what + " expected");
}
RecordingError too_many(const std::string& where, std::uint64_t limit, const char* things) {
    return RecordingError(place(where) + "more than " + std::to_string(limit) + " " + things +
                          ", more than any machine has");
}
RecordingError too_long(const std::string& where, std::uint64_t limit) {
    return RecordingError(place(where) + "more than " + std::to_string(limit) +
                          " characters, more than any machine's value");
}

}  // namespace refusal

}  // namespace sysinfo::recorded
