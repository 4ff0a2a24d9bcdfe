// DirReader (sysfs.h): the files of one open folder, each read relative to its descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "read_at.h"
#include "sysfs.h"

namespace sysinfo::lnx {

namespace {

// A folder only looked into (O_PATH: no permission to read it asked), or also listed.
constexpr int FOLDER_FLAGS = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int LISTED_FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;

}  // namespace

// A folder that cannot be opened does not throw: fd_ stays negative, and each later read, listing
// or test checks for that and answers with nothing or false.
DirReader::DirReader(const std::filesystem::path& dir)
    : fd_(::open(dir.c_str(), FOLDER_FLAGS)),
      records_(short_read_of(dir.native()) == ShortRead::may_continue) {}

// Opens the child relative to the parent's descriptor, so the parent's path is not resolved again.
// There is no full path here to judge short reads by, so records_ is taken from the parent. A
// parent that failed to open gives a child in the same state.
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
    // Directory order is unspecified; sorting gives callers the same order on every run.
    std::sort(names.begin(), names.end());
    return names;
}

// Reads the count from the folder's link count where it can, without opening the folder. A link to
// a folder is followed; a missing name or a plain file gives nullopt, which differs from a folder
// with 0 subfolders.
std::optional<std::size_t> DirReader::subfolders(const char* name) const {
    struct stat info {};
    if (fd_ < 0 || ::fstatat(fd_, name, &info, 0) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    // A folder has one link from its parent, one from its own "." and one from the ".." of each
    // subfolder, so 5 links mean 3 subfolders.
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

// The source is left with -1, so its destructor does not close the descriptor that now belongs to
// this object.
DirReader::DirReader(DirReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), records_(other.records_) {}

DirReader& DirReader::operator=(DirReader&& other) noexcept {
    // Without this test, assigning an object to itself would close its descriptor and then keep
    // the closed number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        records_ = other.records_;
    }
    return *this;
}

DirReader::~DirReader() {
    if (fd_ >= 0) ::close(fd_);
}

// As in the readers below, records_ selects how a short read is treated, and the name is looked up
// from the open folder rather than from a path.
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
    return int_at(fd_, name, short_read(records_));
}

std::optional<std::uint64_t> DirReader::read_uint(const char* name) const {
    if (fd_ < 0) return std::nullopt;
    return uint_at(fd_, name, short_read(records_));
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

// Follows links, so a link whose target is gone counts as missing.
bool DirReader::exists(const char* name) const {
    struct stat info {};
    return stat(name, info);
}

// info holds a result only when this returns true.
bool DirReader::stat(const char* name, struct stat& info) const {
    return fd_ >= 0 && ::fstatat(fd_, name, &info, 0) == 0;
}

bool DirReader::stat_self(struct stat& info) const {
    // The empty name with AT_EMPTY_PATH asks about the descriptor itself, which also works for a
    // folder opened with O_PATH.
    return fd_ >= 0 && ::fstatat(fd_, "", &info, AT_EMPTY_PATH) == 0;
}

// A link that leads to a folder counts as one, since fstatat follows it without
// AT_SYMLINK_NOFOLLOW.
bool DirReader::is_directory(const char* name) const {
    struct stat info {};
    return fd_ >= 0 && ::fstatat(fd_, name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace sysinfo::lnx
