// Reading a recording (the report's JSON, schema 2) from a file or from bytes. Only `machine`,
// `wmi` and `os` are read: `summary` and `errors` are derived from them and ignored here, so a
// file holding just schema_version, machine, wmi and os is a whole recording.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "recording.h"

namespace sysinfo::recorded {

inline constexpr int SCHEMA_VERSION = 2;
inline constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{64} << 20;  // 64 MiB
inline constexpr int MAX_DEPTH = 64;  // far more than a recording needs

// A file that is no usable recording. what() says why in one sentence, without the file's
// name ("is not JSON (at byte 12)"); texts taken from the file are quoted as they are, so a
// caller that prints the message escapes it (views::one_line).
class RecordingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws RecordingError.
Recording parse_recording(std::string_view bytes);

// A regular file of at most MAX_FILE_BYTES, read whole (never mapped), then parsed. Throws
// RecordingError: missing, not a regular file, unreadable, too large, or not a recording.
Recording load_recording(const std::filesystem::path& path);

// The path of a UTF-8 file name, on every platform.
std::filesystem::path path_of_utf8(std::string_view name);

}  // namespace sysinfo::recorded
