/*
 * Serves searches and copies on a large file from one buffer that moves over it. open keeps the
 * descriptor and the size and identity the caller's stat gave; the lookups then bring an offset
 * into the window with show or refill, which fill it through read_at. Offsets are absolute in the
 * file, and start_ turns them into places in the buffer, so a pointer into the window is void once
 * it moves.
 */
#include "windowed_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "sysfs.h"

namespace sysinfo::lnx {

WindowedFile::~WindowedFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool WindowedFile::open(const std::filesystem::path& path, const struct stat& st) {
    if (st.st_size <= 0 || static_cast<std::uint64_t>(st.st_size) > MAX_BYTES) return false;
    fd_ = open_regular(path);  // never a FIFO, which would block the open
    if (fd_ < 0) return false;
    size_ = static_cast<std::size_t>(st.st_size);
    identity_ = Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

// A rewrite in place keeps device and inode, so size and modification time must match as well,
// down to the nanosecond.
bool WindowedFile::is_current(const struct stat& st) const {
    return st.st_dev == identity_.device && st.st_ino == identity_.inode &&
           st.st_size == identity_.size && st.st_mtim.tv_sec == identity_.changed.tv_sec &&
           st.st_mtim.tv_nsec == identity_.changed.tv_nsec;
}

std::string WindowedFile::copy(std::size_t pos, std::size_t count) {
    std::string out;
    // Clamped first, so a `pos` past the end gives an empty string instead of an underflow: size
    // 100, pos 90, count 20 copies 10.
    count = pos < size_ ? std::min(count, size_ - pos) : 0;
    while (out.size() < count) {
        show(pos + out.size());
        const std::size_t from = pos + out.size() - start_;
        out.append(window_.data() + from, std::min(count - out.size(), length_ - from));
    }
    return out;
}

std::size_t WindowedFile::find(char c, std::size_t pos) {
    while (pos < size_) {
        show(pos);
        const char* from = window_.data() + (pos - start_);
        if (const void* hit = std::memchr(from, c, length_ - (pos - start_)))
            return pos + static_cast<std::size_t>(static_cast<const char*>(hit) - from);
        pos = start_ + length_;
    }
    return NOT_FOUND;
}

std::size_t WindowedFile::find(std::string_view needle, std::size_t pos, std::size_t end) {
    end = std::min(end, size_);
    if (needle.empty() || needle.size() >= WINDOW) return NOT_FOUND;
    while (pos < end && end - pos >= needle.size()) {
        show(pos);
        // memmem sees only the window, so a needle cut off by its end needs a new one from `pos`.
        if (start_ + length_ - pos < needle.size()) refill(pos);  // too near the window's end
        const char* from = window_.data() + (pos - start_);
        const std::size_t span = std::min(start_ + length_, end) - pos;
        if (const void* hit = ::memmem(from, span, needle.data(), needle.size()))
            return pos + static_cast<std::size_t>(static_cast<const char*>(hit) - from);
        if (start_ + length_ >= end) return NOT_FOUND;
        // With a needle of 4 bytes and a window ending at 65536 the search resumes at 65533, the
        // first start not yet tried.
        pos = start_ + length_ - (needle.size() - 1);
    }
    return NOT_FOUND;
}

std::string WindowedFile::line_at(std::size_t pos, std::size_t& next) {
    std::size_t eol = find('\n', pos);
    // A last line without a line feed ends at size_, and `next` is then size_ + 1, so a walk must
    // test for `next` < size().
    if (eol == NOT_FOUND) eol = size_;
    next = eol + 1;
    std::string line = copy(pos, eol - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void WindowedFile::read_at(std::size_t pos, std::size_t length) {
    // Rounded down to a multiple of 4096: pos 10000 starts the window at 8192. The lengths show
    // and refill pass are larger than that step back, so `pos` is still covered.
    start_ = pos & ~std::size_t{4095};
    length_ = std::min(length, size_ - start_);
    std::size_t got = 0;
    while (got < length_) {
        ssize_t n =
            ::pread(fd_, window_.data() + got, length_ - got, static_cast<off_t>(start_ + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file is shorter now, or cannot be read
        got += static_cast<std::size_t>(n);
    }
    // length_ stays as planned after a short read, so the loops above still advance, and no bytes
    // of the previous window show through.
    std::memset(window_.data() + got, '\n', length_ - got);
}

}  // namespace sysinfo::lnx
