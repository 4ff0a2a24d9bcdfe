#include "sysfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "sysinfo/read_scope.h"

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

namespace {

// A folder that is not there (or is no folder), as locate tells it: nothing in it is to be
// asked for.
constexpr int MISSING_FOLDER = -2;

// How a read that brings less than it asked for is taken. Sysfs makes an attribute whole at
// its first read (at most a page) and a regular file is short only at its end, so the read
// after it, which would bring nothing, is not made; procfs files format their records as they
// are read and may come in shorter pieces before their end.
enum class ShortRead { ends_file, may_continue };

// Procfs files under whichever root: read to their very end.
ShortRead short_read_of(std::string_view path) {
    return path.find("/proc/") != std::string_view::npos ? ShortRead::may_continue
                                                         : ShortRead::ends_file;
}

ShortRead short_read(bool records) {
    return records ? ShortRead::may_continue : ShortRead::ends_file;
}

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

std::optional<std::string> read_file_at(int dir_fd, const char* name, std::size_t max_bytes,
                                        ShortRead short_read) {
    if (dir_fd == MISSING_FOLDER) return std::nullopt;
    int fd = open_for_reading(name, dir_fd);
    if (fd < 0) return std::nullopt;
    return read_open_file(fd, max_bytes, short_read);
}

std::optional<std::string> read_line_at(int dir_fd, const char* name,
                                        ShortRead short_read = ShortRead::ends_file) {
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

// The folders files were read from during the reading in progress (an open ReadScope), held
// open so that the next file of the same folder is opened relative to it: the kernel then
// looks up one name instead of the whole path and the links on the way. The readers take
// whole paths and read a device's files one after the other (an interface's type, flags,
// index, ...), so a few folders, the last used, are enough; the others are closed.
class OpenFolders {
  public:
    OpenFolders() = default;
    OpenFolders(const OpenFolders&) = delete;
    OpenFolders& operator=(const OpenFolders&) = delete;
    ~OpenFolders() {
        for (const auto& f : folders_)
            if (f.fd >= 0) ::close(f.fd);
    }

    // A descriptor of `dir` (-1 when it cannot be opened).
    int fd(std::string_view dir) {
        for (std::size_t i = 0; i < folders_.size(); ++i)
            if (folders_[i].dir == dir) {
                std::rotate(folders_.begin(), folders_.begin() + static_cast<long>(i),
                            folders_.begin() + static_cast<long>(i) + 1);
                return folders_.front().fd;
            }
        if (folders_.size() == KEPT) {
            if (folders_.back().fd >= 0) ::close(folders_.back().fd);
            folders_.pop_back();
        }
        std::string name(dir);
        int fd = ::open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // A folder that is not there holds no files: they are not asked for one by one (a
        // virtual machine's firmware tables, say).
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) fd = MISSING_FOLDER;
        folders_.insert(folders_.begin(), Folder{std::move(name), fd});
        return fd;
    }

  private:
    static constexpr std::size_t KEPT = 8;
    struct Folder {
        std::string dir;
        int fd;
    };
    std::vector<Folder> folders_;
};

// Where `path` is opened from: its folder's descriptor and its last name, or the whole path
// from the working directory when no reading is in progress (or the path has no folder).
struct Located {
    int dir_fd;
    const char* name;
};

Located locate(const std::filesystem::path& path) {
    const std::string& text = path.native();
    const std::size_t slash = text.find_last_of('/');
    if (!ReadScope::is_open() || slash == std::string::npos || slash == 0 ||
        slash + 1 >= text.size())
        return {AT_FDCWD, text.c_str()};
    const std::string_view name = std::string_view(text).substr(slash + 1);
    if (name == "." || name == "..") return {AT_FDCWD, text.c_str()};
    const auto folders = ReadScope::shared<std::shared_ptr<OpenFolders>>(
        "open folders", [] { return std::make_shared<OpenFolders>(); });
    const int fd = folders->fd(std::string_view(text).substr(0, slash));
    if (fd == MISSING_FOLDER) return {MISSING_FOLDER, text.c_str() + slash + 1};
    if (fd < 0) return {AT_FDCWD, text.c_str()};
    return {fd, text.c_str() + slash + 1};
}

}  // namespace

std::optional<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes) {
    const Located at = locate(path);
    return read_file_at(at.dir_fd, at.name, max_bytes, short_read_of(path.native()));
}

std::optional<std::string> read_head(const std::filesystem::path& path, std::string_view end,
                                     std::size_t max_bytes) {
    const Located at = locate(path);
    if (at.dir_fd == MISSING_FOLDER) return std::nullopt;
    int fd = open_for_reading(at.name, at.dir_fd);
    if (fd < 0) return std::nullopt;
    return read_open_file(fd, max_bytes, short_read_of(path.native()), end);
}

std::string_view trimmed(std::string_view text) {
    auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0'; };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::string trim(std::string_view text) { return std::string(trimmed(text)); }

std::optional<std::string> read_line(const std::filesystem::path& path) {
    const Located at = locate(path);
    return read_line_at(at.dir_fd, at.name, short_read_of(path.native()));
}

std::optional<std::int64_t> read_int(const std::filesystem::path& path) {
    const Located at = locate(path);
    return number_at<std::int64_t>(at.dir_fd, at.name, short_read_of(path.native()));
}

std::optional<std::uint64_t> read_uint(const std::filesystem::path& path) {
    const Located at = locate(path);
    return number_at<std::uint64_t>(at.dir_fd, at.name, short_read_of(path.native()));
}

std::optional<std::uint64_t> read_hex(const std::filesystem::path& path, std::size_t max_digits) {
    const Located at = locate(path);
    return hex_at(at.dir_fd, at.name, max_digits, short_read_of(path.native()));
}

namespace {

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

template <typename Take>
void for_each_entry(const std::filesystem::path& dir, Take take) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    for_each_entry_of(fd, take);
    ::close(fd);
}

}  // namespace

std::vector<std::string> list_dir_unsorted(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for_each_entry(dir, [&](std::string_view name) {
        names.emplace_back(name);
        return true;
    });
    return names;
}

std::vector<std::string> list_dir(const std::filesystem::path& dir) {
    std::vector<std::string> names = list_dir_unsorted(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool has_entries(const std::filesystem::path& dir) {
    bool any = false;
    for_each_entry(dir, [&](std::string_view) {
        any = true;
        return false;
    });
    return any;
}

std::optional<std::string> link_name(const std::filesystem::path& link) {
    const Located at = locate(link);
    return link_name_at(at.dir_fd, at.name);
}

namespace {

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

}  // namespace

std::optional<std::filesystem::path> real_path(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto resolved = path_of_descriptor(fd);
    ::close(fd);
    if (resolved) return resolved;
    std::error_code ec;  // no /proc: the long way
    auto canonical = std::filesystem::canonical(path, ec);
    if (ec) return std::nullopt;
    return canonical;
}

std::optional<std::string> uevent_value(const std::filesystem::path& uevent, std::string_view key) {
    const Located at = locate(uevent);
    return uevent_value_at(at.dir_fd, at.name, key, short_read_of(uevent.native()));
}

namespace {

// A folder only looked into (O_PATH: no permission to read it asked), or also listed.
constexpr int FOLDER_FLAGS = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int LISTED_FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;

}  // namespace

DirReader::DirReader(const std::filesystem::path& dir)
    : fd_(::open(dir.c_str(), FOLDER_FLAGS)),
      records_(short_read_of(dir.native()) == ShortRead::may_continue) {}

DirReader::DirReader(const DirReader& parent, const char* name)
    : fd_(parent.fd_ < 0 ? -1 : ::openat(parent.fd_, name, FOLDER_FLAGS)),
      records_(parent.records_) {}

DirReader::DirReader(const std::filesystem::path& dir, ForListing)
    : fd_(::open(dir.c_str(), LISTED_FOLDER_FLAGS)),
      records_(short_read_of(dir.native()) == ShortRead::may_continue) {}

DirReader::DirReader(const DirReader& parent, const char* name, ForListing)
    : fd_(parent.fd_ < 0 ? -1 : ::openat(parent.fd_, name, LISTED_FOLDER_FLAGS)),
      records_(parent.records_) {}

std::vector<std::string> DirReader::list() const {
    std::vector<std::string> names;
    // From the start, should it have been listed before; a folder opened as O_PATH fails here
    // and lists nothing.
    if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return names;
    for_each_entry_of(fd_, [&](std::string_view name) {
        names.emplace_back(name);
        return true;
    });
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::size_t> DirReader::subfolders(const char* name) const {
    struct stat info {};
    if (fd_ < 0 || ::fstatat(fd_, name, &info, 0) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    if (info.st_nlink >= 2) return static_cast<std::size_t>(info.st_nlink - 2);
    // A file system that keeps no count of them (one link for every folder): its entries.
    const int fd = ::openat(fd_, name, LISTED_FOLDER_FLAGS);
    if (fd < 0) return std::nullopt;
    std::size_t count = 0;
    for_each_entry_of(fd, [&](std::string_view) {
        ++count;
        return true;
    });
    ::close(fd);
    return count;
}

DirReader::~DirReader() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> DirReader::read_file(const char* name, std::size_t max_bytes) const {
    if (fd_ < 0) return std::nullopt;
    return read_file_at(fd_, name, max_bytes, short_read(records_));
}

std::optional<std::string> DirReader::read_line(const char* name) const {
    if (fd_ < 0) return std::nullopt;
    return read_line_at(fd_, name, short_read(records_));
}

std::optional<std::int64_t> DirReader::read_int(const char* name) const {
    if (fd_ < 0) return std::nullopt;
    return number_at<std::int64_t>(fd_, name, short_read(records_));
}

std::optional<std::uint64_t> DirReader::read_uint(const char* name) const {
    if (fd_ < 0) return std::nullopt;
    return number_at<std::uint64_t>(fd_, name, short_read(records_));
}

std::optional<std::uint64_t> DirReader::read_hex(const char* name, std::size_t max_digits) const {
    if (fd_ < 0) return std::nullopt;
    return hex_at(fd_, name, max_digits, short_read(records_));
}

std::optional<std::string> DirReader::link_name(const char* name) const {
    if (fd_ < 0) return std::nullopt;
    return link_name_at(fd_, name);
}

std::optional<std::string> DirReader::uevent_value(const char* name, std::string_view key) const {
    if (fd_ < 0) return std::nullopt;
    return uevent_value_at(fd_, name, key, short_read(records_));
}

std::optional<std::filesystem::path> DirReader::real_path() const {
    if (fd_ < 0) return std::nullopt;
    return path_of_descriptor(fd_);
}

bool DirReader::exists(const char* name) const {
    struct stat info {};
    return stat(name, info);
}

bool DirReader::stat(const char* name, struct stat& info) const {
    return fd_ >= 0 && ::fstatat(fd_, name, &info, 0) == 0;
}

bool DirReader::stat_self(struct stat& info) const {
    return fd_ >= 0 && ::fstatat(fd_, "", &info, AT_EMPTY_PATH) == 0;
}

bool DirReader::is_directory(const char* name) const {
    struct stat info {};
    return fd_ >= 0 && ::fstatat(fd_, name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace sysinfo::lnx
