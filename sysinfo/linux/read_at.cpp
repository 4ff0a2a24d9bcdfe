// The readers of read_at.h: each file opened relative to a folder's descriptor and read whole or
// up to what is wanted of it.
#include "read_at.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "sysfs.h"  // trim

namespace sysinfo::lnx {

ShortRead short_read_of(std::string_view path) {
    return path.find("/proc/") != std::string_view::npos ? ShortRead::may_continue
                                                         : ShortRead::ends_file;
}

namespace {

// Opens `name` for reading without blocking (O_NONBLOCK: a FIFO opens at once) and without
// asking its state: nearly every file read is a sysfs attribute, all regular files. What is
// no regular file reads as nothing all the same: a folder fails its read, and a FIFO or a
// device that gives nothing is told apart from an empty file when the read is empty.
int open_for_reading(const char* name, int dir_fd) {
    return ::openat(dir_fd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// Reads an open file to its end, at most max_bytes of it, and closes it. `stop_at`: a read
// that brings this text ends it, for a reader that wants the file's head only (its first
// line, its first block).
std::optional<std::string> read_open_file(int fd, std::size_t max_bytes, ShortRead short_read,
                                          std::string_view stop_at = {}) {
    // The first read goes to the stack: sysfs attributes tell a size of 4096 whatever they
    // hold (a few bytes), and a string sized and zeroed for that at every file costs more than
    // the copy.
    char first[4096];
    std::string data;
    std::size_t used = 0;
    char* buffer = first;
    std::size_t room = std::min(sizeof first, max_bytes);
    for (;;) {
        if (used == room) {
            if (used >= max_bytes) break;
            if (buffer == first) data.assign(first, used);
            // Past the first page (procfs files tell no size: /proc/cpuinfo is some 2 KB per
            // processor), room for more at once: each read of a procfs file is a call.
            data.resize(std::min(max_bytes, std::max<std::size_t>(data.size() * 2, 16 * 1024)));
            buffer = data.data();
            room = data.size();
        }
        const std::size_t asked = room - used;
        ssize_t n = ::read(fd, buffer + used, asked);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;  // EINVAL for carrier of a down link, EACCES, EIO, EISDIR ...
        }
        if (n == 0) break;
        const std::size_t before = used;
        used += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < asked && short_read == ShortRead::ends_file) break;
        if (stop_at.empty()) continue;
        // The text may straddle two reads: look from just before what this one brought.
        const std::size_t from = before >= stop_at.size() ? before - (stop_at.size() - 1) : 0;
        if (std::string_view(buffer + from, used - from).find(stop_at) != std::string_view::npos)
            break;
    }
    if (used == 0) {
        // Empty, or no file at all (a FIFO without a writer, /dev/null): only a regular file
        // is there and empty.
        struct stat info {};
        const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        ::close(fd);
        if (!regular) return std::nullopt;
        return std::string();
    }
    ::close(fd);
    if (buffer == first) return std::string(first, used);
    data.resize(used);
    return data;
}

}  // namespace

std::optional<std::string> read_file_at(int dir_fd, const char* name, std::size_t max_bytes,
                                        ShortRead short_read) {
    if (dir_fd == MISSING_FOLDER) return std::nullopt;
    int fd = open_for_reading(name, dir_fd);
    if (fd < 0) return std::nullopt;
    return read_open_file(fd, max_bytes, short_read);
}

std::optional<std::string> read_head_at(int dir_fd, const char* name, std::size_t max_bytes,
                                        ShortRead short_read, std::string_view stop_at) {
    if (dir_fd == MISSING_FOLDER) return std::nullopt;
    int fd = open_for_reading(name, dir_fd);
    if (fd < 0) return std::nullopt;
    return read_open_file(fd, max_bytes, short_read, stop_at);
}

std::optional<std::string> read_line_at(int dir_fd, const char* name, ShortRead short_read) {
    if (dir_fd == MISSING_FOLDER) return std::nullopt;
    int fd = open_for_reading(name, dir_fd);
    if (fd < 0) return std::nullopt;
    // The read that brings the first line feed is the last: the rest is not wanted.
    auto data = read_open_file(fd, 64 * 1024, short_read, "\n");
    if (!data) return std::nullopt;
    std::string_view view(*data);
    view = view.substr(0, view.find('\n'));
    std::string line = trim(view);
    if (line.empty()) return std::nullopt;
    return line;
}

namespace {

template <typename T>
std::optional<T> parse_number(const std::string& text) {
    std::string_view s(text);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> number_at(int dir_fd, const char* name, ShortRead short_read) {
    auto line = read_line_at(dir_fd, name, short_read);
    if (!line) return std::nullopt;
    return parse_number<T>(*line);
}

}  // namespace

std::optional<std::int64_t> int_at(int dir_fd, const char* name, ShortRead short_read) {
    return number_at<std::int64_t>(dir_fd, name, short_read);
}

std::optional<std::uint64_t> uint_at(int dir_fd, const char* name, ShortRead short_read) {
    return number_at<std::uint64_t>(dir_fd, name, short_read);
}

std::optional<std::uint64_t> hex_at(int dir_fd, const char* name, std::size_t max_digits,
                                    ShortRead short_read) {
    auto line = read_line_at(dir_fd, name, short_read);
    if (!line) return std::nullopt;
    std::string_view s(*line);
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty() || s.size() > max_digits) return std::nullopt;
    // from_chars takes no sign or prefix for an unsigned type, and reports overflow.
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<std::string> link_name_at(int dir_fd, const char* name) {
    // readlink itself, which fails for anything but a link: std::filesystem asks lstat first,
    // a second system call for each of the hundreds of driver and subsystem links.
    if (dir_fd == MISSING_FOLDER) return std::nullopt;
    char target[4096];
    const ssize_t n = ::readlinkat(dir_fd, name, target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return std::nullopt;
    const std::string_view text(target, static_cast<std::size_t>(n));
    const std::size_t slash = text.find_last_of('/');
    const std::string_view last = slash == std::string_view::npos ? text : text.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") return std::nullopt;
    return std::string(last);
}

std::optional<std::string> uevent_value_at(int dir_fd, const char* name, std::string_view key,
                                           ShortRead short_read) {
    auto data = read_file_at(dir_fd, name, 64 * 1024, short_read);
    if (!data) return std::nullopt;
    std::string_view rest(*data);
    while (!rest.empty()) {
        auto eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
        if (line.size() > key.size() && line.substr(0, key.size()) == key &&
            line[key.size()] == '=')
            return std::string(line.substr(key.size() + 1));
    }
    return std::nullopt;
}

// The path of what an open descriptor stands for, as /proc/self/fd tells it.
std::optional<std::filesystem::path> path_of_descriptor(int fd) {
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof target && target[0] == '/')
        return std::filesystem::path(std::string(target, static_cast<std::size_t>(n)));
    return std::nullopt;
}

}  // namespace sysinfo::lnx
