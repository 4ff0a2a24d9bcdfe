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
// cannot be read, or is no regular file and gives nothing (a FIFO, /dev/null); never blocks.
std::optional<std::string> read_file(const std::filesystem::path& path,
                                     std::size_t max_bytes = 1 << 20);
// The file's head: at least up to the first `end` in it (more may come with the read that
// brought it), or the whole file when it holds none. Kernel files that format each record
// as they are read (/proc/cpuinfo) then cost only the records read.
std::optional<std::string> read_head(const std::filesystem::path& path, std::string_view end,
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
// The same in the directory's own order, for a reader that only counts or looks them up.
std::vector<std::string> list_dir_unsorted(const std::filesystem::path& dir);
// The last path element a symlink points to ("i915" for driver -> ../bus/pci/drivers/i915).
std::optional<std::string> link_name(const std::filesystem::path& link);
// The path with every link in it resolved, as std::filesystem::canonical gives it; nullopt
// when it does not exist. Asked of the kernel in one go (the path opened, the link of its
// descriptor under /proc/self/fd read), where canonical asks for every component in turn: a
// dozen calls for a sysfs device, of which all but one fail.
std::optional<std::filesystem::path> real_path(const std::filesystem::path& path);
// The same readers for the files of one directory (a device's), each file opened relative
// to it: the kernel then looks up one name instead of the whole path and the links on the
// way (a sysfs device's path holds a dozen components). A directory that cannot be opened
// holds no files. `name` may name a file further down ("driver/module").
class DirReader {
  public:
    explicit DirReader(const std::filesystem::path& dir);
    // A folder of `parent`'s ("0000:00:02.0" of /sys/bus/pci/devices), opened relative to it.
    DirReader(const DirReader& parent, const char* name);
    // The same, opened to be listed as well: the listing and the reads of the folder's files
    // share one descriptor.
    struct ForListing {};
    DirReader(const std::filesystem::path& dir, ForListing);
    DirReader(const DirReader& parent, const char* name, ForListing);
    ~DirReader();
    DirReader(const DirReader&) = delete;
    DirReader& operator=(const DirReader&) = delete;
    // The folder handed on (walking up a tree, one folder after the other).
    DirReader(DirReader&& other) noexcept;
    DirReader& operator=(DirReader&& other) noexcept;

    bool is_open() const { return fd_ >= 0; }
    // The names in the folder but "." and "..", sorted (as list_dir); empty unless it was
    // opened ForListing.
    std::vector<std::string> list() const;
    // How many folders a folder in this one holds, from its link count alone (two, and one
    // for each folder in it, on sysfs as on most file systems); where the file system keeps
    // no such count, its entries counted. A bus's drivers folder holds nothing but its
    // drivers' folders. nullopt when it is no folder.
    std::optional<std::size_t> subfolders(const char* name) const;
    std::optional<std::string> read_file(const char* name, std::size_t max_bytes = 1 << 20) const;
    std::optional<std::string> read_line(const char* name) const;
    std::optional<std::int64_t> read_int(const char* name) const;
    std::optional<std::uint64_t> read_uint(const char* name) const;
    std::optional<std::uint64_t> read_hex(const char* name, std::size_t max_digits = 16) const;
    std::optional<std::string> link_name(const char* name) const;
    std::optional<std::string> uevent_value(const char* name, std::string_view key) const;
    // Whether the entry exists, following links (as std::filesystem::exists).
    bool exists(const char* name) const;
    // The entry's state, following links; false when it cannot be had.
    bool stat(const char* name, struct stat& info) const;
    bool is_directory(const char* name) const;
    // The folder's own state (its links followed when it was opened).
    bool stat_self(struct stat& info) const;
    // The folder's path with its links resolved, as real_path gives it; nullopt without /proc.
    std::optional<std::filesystem::path> real_path() const;

  private:
    int fd_;
    bool records_;  // a procfs folder, whose files may come in pieces
};
// Trims ASCII white space at both ends.
std::string trim(std::string_view text);
// The same without a copy.
std::string_view trimmed(std::string_view text);
// The value of KEY=value in a uevent-style file.
std::optional<std::string> uevent_value(const std::filesystem::path& uevent, std::string_view key);

}  // namespace sysinfo::lnx
