#include "sysfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace sysinfo::lnx {

std::filesystem::path Root::operator/(std::string_view absolute) const {
    while (!absolute.empty() && absolute.front() == '/') absolute.remove_prefix(1);
    return dir / std::filesystem::path(absolute);
}

int open_regular(const std::filesystem::path& path, int dir_fd, struct stat& info) {
    // O_NONBLOCK makes open() of a FIFO return at once; on a regular file it changes nothing.
    int fd = ::openat(dir_fd, path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int open_regular(const std::filesystem::path& path, int dir_fd) {
    struct stat info {};
    return open_regular(path, dir_fd, info);
}

std::optional<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes) {
    // Plain POSIX reads: sysfs files report size 4096 whatever they hold, so read to EOF.
    struct stat info {};
    int fd = open_regular(path, AT_FDCWD, info);
    if (fd < 0) return std::nullopt;
    // Read straight into the result, sized from the file where it tells its size: the ids
    // databases are over a megabyte, and growing a string 4 KB at a time costs milliseconds.
    std::size_t capacity = 4096;
    if (info.st_size > 0) capacity = static_cast<std::size_t>(info.st_size) + 1;
    std::string data(std::min(capacity, max_bytes), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used >= max_bytes) break;
            data.resize(std::min(max_bytes, data.size() * 2));
        }
        ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;  // EINVAL for carrier of a down link, EACCES, EIO ...
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(used);
    return data;
}

std::string trim(std::string_view text) {
    auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0'; };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::string> read_line(const std::filesystem::path& path) {
    auto data = read_file(path, 64 * 1024);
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
}  // namespace

std::optional<std::int64_t> read_int(const std::filesystem::path& path) {
    auto line = read_line(path);
    if (!line) return std::nullopt;
    return parse_number<std::int64_t>(*line);
}

std::optional<std::uint64_t> read_uint(const std::filesystem::path& path) {
    auto line = read_line(path);
    if (!line) return std::nullopt;
    return parse_number<std::uint64_t>(*line);
}

std::optional<std::uint64_t> read_hex(const std::filesystem::path& path, std::size_t max_digits) {
    auto line = read_line(path);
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

std::vector<std::string> list_dir(const std::filesystem::path& dir) {
    // readdir itself: a directory iterator makes a path of every entry and asks the kernel
    // more, and sysfs directories are listed by the dozen per report (the memory blocks'
    // alone holds hundreds of entries).
    std::vector<std::string> names;
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> link_name(const std::filesystem::path& link) {
    // readlink itself, which fails for anything but a link: std::filesystem asks lstat first,
    // a second system call for each of the hundreds of driver and subsystem links.
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return std::nullopt;
    auto name =
        std::filesystem::path(std::string(target, static_cast<std::size_t>(n))).filename().string();
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> uevent_value(const std::filesystem::path& uevent, std::string_view key) {
    auto data = read_file(uevent, 64 * 1024);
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

}  // namespace sysinfo::lnx
