// A recording's bytes from a file: only a regular file, its size checked before a byte is
// read, read whole into memory (never mapped, so no other process can change it under us).
// Implemented per platform (posix/, windows/).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace sysinfo::recorded {

// Throws RecordingError: missing, not a regular file, unreadable, larger than `max_bytes`.
std::string read_file_bytes(const std::filesystem::path& path, std::uint64_t max_bytes);

}  // namespace sysinfo::recorded
