/*
 * Fills a hidden temporary file beside the target, then renames it over the target. open() must
 * succeed before write() and commit(), which use handle_ without checking it. These three return
 * an empty string on success, otherwise a message with errno's text. The destructor calls
 * discard(), which finds nothing to remove after a successful commit().
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "output_file.h"

namespace report {

namespace {

// Reads errno, so callers take it before close() or unlink() can change it.
std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

std::string ReplacingFile::open(const std::string& utf8_target) {
    target_ = utf8_target;
    const std::filesystem::path target(utf8_target);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // For `out/a.html` this is `out/.a.html.XXXXXX`; mkstemp overwrites the X's in place, so
    // pattern then holds the real name.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return reason(utf8_target + ": no file can be made in its folder");
    // mkstemp makes the file private (0600); a report takes the modes a shell's redirection
    // would give it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    temporary_ = pattern;
    handle_ = fd;
    return {};
}

std::string ReplacingFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return reason(target_);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::string ReplacingFile::commit() {
    const int fd = static_cast<int>(handle_);
    // Given up first, so discard() on a failure path cannot close the descriptor a second time.
    handle_ = -1;
    // EINVAL comes from files that do not support syncing and is no failure.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const std::string why = reason(target_);
        ::close(fd);
        discard();
        return why;
    }
    if (::close(fd) != 0) {
        const std::string why = reason(target_);
        discard();
        return why;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const std::string why = reason(target_);
        discard();
        return why;
    }
    temporary_.clear();
    return {};
}

void ReplacingFile::discard() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

ReplacingFile::~ReplacingFile() { discard(); }

}  // namespace report
