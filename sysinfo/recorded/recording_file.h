// Reading a recording (the report's JSON, schema 2) from a file or from bytes. Only `machine`,
// `wmi` and `os` are read: `summary` and `errors` are derived from them and ignored here, so a
// file holding just schema_version, machine, wmi and os is a whole recording.
//
// Every value must fit its CIM type and the range Microsoft documents for its property, and
// the file must keep within limits no real machine comes near (docs/report-json.md); reading
// takes time and memory in proportion to the file's size, whatever its shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "recording.h"
#include "refusals.h"

namespace sysinfo::recorded {

inline constexpr int SCHEMA_VERSION = 2;

// The limits: far past any machine's recording (the Linux readers cut a value at 65,536
// bytes; a machine has a few thousand instances of a class at most).
inline constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{64} << 20;  // 64 MiB
inline constexpr int MAX_DEPTH = 64;                        // a recording nests 9 deep
inline constexpr std::size_t MAX_VALUE_CHARACTERS = 65536;  // a text, or a list's together
inline constexpr std::size_t MAX_LIST_ITEMS = 1024;
// In all the list values the views read together: a machine has a few hundred addresses. A
// list item costs its text and 32 bytes in memory, against as little as 3 in the file.
inline constexpr std::size_t MAX_LIST_ITEMS_KEPT = 65536;
inline constexpr std::size_t MAX_NAME_BYTES = 256;  // a namespace, class or property name
inline constexpr std::size_t MAX_NAMESPACES = 64;
inline constexpr std::size_t MAX_CLASSES = 1024;     // in one namespace
inline constexpr std::size_t MAX_INSTANCES = 65536;  // of one class
inline constexpr std::size_t MAX_PROPERTIES = 1024;  // of one instance, or a class's list

// Throws RecordingError.
Recording parse_recording(std::string_view bytes);

// A regular file of at most MAX_FILE_BYTES (its size checked before it is read), read whole
// (never mapped), its text as UTF-8 or as UTF-16 with a byte-order mark, then parsed. Throws
// RecordingError: missing, not a regular file, unreadable, too large, or not a recording.
Recording load_recording(const std::filesystem::path& path);

// The path of a UTF-8 file name, on every platform.
std::filesystem::path path_of_utf8(std::string_view name);

}  // namespace sysinfo::recorded
