#include "sysfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "read_at.h"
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
    return read_head_at(at.dir_fd, at.name, max_bytes, short_read_of(path.native()), end);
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
    return int_at(at.dir_fd, at.name, short_read_of(path.native()));
}

std::optional<std::uint64_t> read_uint(const std::filesystem::path& path) {
    const Located at = locate(path);
    return uint_at(at.dir_fd, at.name, short_read_of(path.native()));
}

std::optional<std::uint64_t> read_hex(const std::filesystem::path& path, std::size_t max_digits) {
    const Located at = locate(path);
    return hex_at(at.dir_fd, at.name, max_digits, short_read_of(path.native()));
}

namespace {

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

std::optional<std::string> link_name(const std::filesystem::path& link) {
    const Located at = locate(link);
    return link_name_at(at.dir_fd, at.name);
}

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

}  // namespace sysinfo::lnx
