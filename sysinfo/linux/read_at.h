// Reads relative to an open folder's descriptor, which the readers of sysfs.h share: the
// kernel then looks up one name, not a whole path and the links on the way.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sysinfo::lnx {

// A folder that is not there (or is no folder), as locate tells it: nothing in it is to be
// asked for.
constexpr int MISSING_FOLDER = -2;

// How a read that brings less than it asked for is taken. Sysfs makes an attribute whole at
// its first read (at most a page) and a regular file is short only at its end, so the read
// after it, which would bring nothing, is not made; procfs files format their records as they
// are read and may come in shorter pieces before their end.
enum class ShortRead { ends_file, may_continue };

// Procfs files under whichever root: read to their very end.
ShortRead short_read_of(std::string_view path);
inline ShortRead short_read(bool records) {
    return records ? ShortRead::may_continue : ShortRead::ends_file;
}

// Each of these gives nullopt for a missing, unreadable or (but read_file_at) empty file, and
// for a folder that is MISSING_FOLDER.
std::optional<std::string> read_file_at(int dir_fd, const char* name, std::size_t max_bytes,
                                        ShortRead short_read);
// The file's head: up to the first `stop_at` in it, or the whole file.
std::optional<std::string> read_head_at(int dir_fd, const char* name, std::size_t max_bytes,
                                        ShortRead short_read, std::string_view stop_at);
std::optional<std::string> read_line_at(int dir_fd, const char* name,
                                        ShortRead short_read = ShortRead::ends_file);
std::optional<std::int64_t> int_at(int dir_fd, const char* name, ShortRead short_read);
std::optional<std::uint64_t> uint_at(int dir_fd, const char* name, ShortRead short_read);
std::optional<std::uint64_t> hex_at(int dir_fd, const char* name, std::size_t max_digits,
                                    ShortRead short_read);
std::optional<std::string> link_name_at(int dir_fd, const char* name);
std::optional<std::string> uevent_value_at(int dir_fd, const char* name, std::string_view key,
                                           ShortRead short_read);

// Calls `take` with each entry's name but "." and ".." until it returns false. getdents64
// itself: opendir asks the kernel the folder's state first, and a directory iterator makes a
// path of every entry and asks more; sysfs directories are listed by the dozen per report
// (the memory blocks' alone holds hundreds of entries).
template <typename Take>
void for_each_entry_of(int fd, Take take) {
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..") continue;
            if (!take(name)) return;
        }
    }
}

// The path of what an open descriptor stands for, as /proc/self/fd tells it.
std::optional<std::filesystem::path> path_of_descriptor(int fd);

}  // namespace sysinfo::lnx
