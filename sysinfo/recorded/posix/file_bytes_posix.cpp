/*
 * Reads a regular file whole into a string, up to a byte limit. The path is opened once, and the
 * type check, the size check and the reads all go through that one descriptor, so they concern the
 * same file even if the path is replaced meanwhile. Failures leave as `refusal` exceptions, and
 * the descriptor is closed on the way out.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sysinfo/recorded/file_bytes.h"
#include "sysinfo/recorded/refusals.h"

namespace sysinfo::recorded {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Not copyable: two owners would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::string read_file_bytes(const std::filesystem::path& path, std::uint64_t max_bytes) {
    // O_NONBLOCK: opening a FIFO returns at once (and is refused below); a regular file reads
    // as usual.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        if (errno == ENOENT) throw refusal::no_such_file();
        throw refusal::unreadable(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) throw refusal::unreadable(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw refusal::not_regular();
    if (static_cast<std::uint64_t>(info.st_size) > max_bytes) throw refusal::too_large(max_bytes);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // The file may grow while it is read: never past the size checked, never past the limit.
    while (true) {
        if (done == bytes.size()) {
            // At the limit the buffer may not grow, so one more byte is probed: data there means
            // too large, end of file means an exact fit.
            if (bytes.size() >= max_bytes) {
                char probe;
                const ssize_t more = ::read(file.get(), &probe, 1);
                if (more > 0) throw refusal::too_large(max_bytes);
                if (more < 0 && errno == EINTR) continue;
                break;
            }
            // A 10-byte file fills its buffer, grows it to 65546 bytes (limit permitting), then
            // reads 0 and is cut back to 10.
            bytes.resize(std::min<std::uint64_t>(max_bytes, bytes.size() + (1 << 16)));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw refusal::unreadable(std::strerror(errno));
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace sysinfo::recorded
