// Every way a file can be refused as a recording, worded once. RecordingError::what() is one
// of these; `refusal_message` is the line --from and the windows give for a refused file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sysinfo::recorded {

// A file that is no usable recording. what() says why in one sentence, without the file's
// name ("is not JSON (at byte 12)"); texts taken from the file are quoted as they are, so a
// caller that prints the message escapes it (views::one_line).
class RecordingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    RecordingError(const std::string& what, std::int64_t schema)
        : std::runtime_error(what), schema(schema) {}

    // A report of another schema: the one it is of (the fleet table tells older from newer).
    std::optional<std::int64_t> schema;
};

// "machine.json: is not JSON (at byte 12)": the file as named and why it was refused, not
// yet escaped for a terminal.
std::string refusal_message(std::string_view file, const RecordingError& error);

namespace refusal {

// The file itself.
RecordingError no_such_file();
RecordingError not_regular();
RecordingError unreadable(const std::string& reason);  // "" when the system gave none
RecordingError too_large(std::uint64_t max_bytes);
// Its text. `byte` counts from 1, in the text as read (UTF-8; for UTF-16, its UTF-8 form).
RecordingError not_json(std::size_t byte);
RecordingError number_out_of_range(std::size_t byte);
RecordingError broken_utf16(std::size_t byte);
RecordingError too_deep(int max_depth, std::size_t byte);
// What it holds. `where` is the JSON path of the value at fault, "" for the whole document:
// "wmi.cimv2.classes.Win32_BIOS.instances[0].SerialNumber.value".
RecordingError not_an_object();
RecordingError no_schema_version();
RecordingError other_schema(std::int64_t version, int readable);
RecordingError missing(const std::string& where, std::string_view key);
RecordingError twice(const std::string& where, std::string_view key);
RecordingError expected(const std::string& where, const std::string& what);
RecordingError too_many(const std::string& where, std::uint64_t limit, const char* things);
RecordingError too_long(const std::string& where, std::uint64_t limit);

}  // namespace refusal

}  // namespace sysinfo::recorded
