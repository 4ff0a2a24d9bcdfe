// Small, failure-tolerant readers for sysfs and procfs files under a root directory.
// Every function gives nullopt (or an empty list) for a missing, unreadable or empty file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sysinfo::lnx {

// The directory the readers treat as "/": "/" on the live machine, a fixture tree in tests.
struct Root {
    std::filesystem::path dir = "/";
    // `absolute` is an absolute path such as "/sys/class/net"; the result lies under dir.
    std::filesystem::path operator/(std::string_view absolute) const;
};

// Opens a file for reading and never blocks doing so: a FIFO, socket or device planted where
// a file belongs is refused (-1), as sysfs and procfs attributes are all regular files and a
// FIFO without a writer would hang open() and read() forever. `dir_fd` is as for openat.
int open_regular(const std::filesystem::path& path, int dir_fd = AT_FDCWD);
// The same, telling the file's state as the check saw it.
int open_regular(const std::filesystem::path& path, int dir_fd, struct stat& info);
// Whole file as bytes (binary files such as EDID), at most max_bytes of it. nullopt when it
// cannot be read or is no regular file.
std::optional<std::string> read_file(const std::filesystem::path& path,
                                     std::size_t max_bytes = 1 << 20);
// First line, white space trimmed at both ends; nullopt when missing, unreadable or empty.
std::optional<std::string> read_line(const std::filesystem::path& path);
// Decimal or 0x-hex whole number on the first line.
std::optional<std::int64_t> read_int(const std::filesystem::path& path);
std::optional<std::uint64_t> read_uint(const std::filesystem::path& path);
// Hex whole number on the first line, with or without 0x ("8086", "0x8086"): at most
// max_digits digits and nothing else.
std::optional<std::uint64_t> read_hex(const std::filesystem::path& path,
                                      std::size_t max_digits = 16);
// Names of the entries of a directory, sorted by name (empty when it cannot be read).
std::vector<std::string> list_dir(const std::filesystem::path& dir);
// The last path element a symlink points to ("i915" for driver -> ../bus/pci/drivers/i915).
std::optional<std::string> link_name(const std::filesystem::path& link);
// Trims ASCII white space at both ends.
std::string trim(std::string_view text);
// The value of KEY=value in a uevent-style file.
std::optional<std::string> uevent_value(const std::filesystem::path& uevent, std::string_view key);

}  // namespace sysinfo::lnx
