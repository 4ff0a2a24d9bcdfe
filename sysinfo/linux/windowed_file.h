// A large text file read through a small window that reads move over it, never mapped: the
// file may be rewritten in place (truncated, then written, as `cp` or `cat >` do) while a
// read runs, and a mapping read past the new end of the file faults (SIGBUS). Nor is it read
// whole: a lookup looks at a few places of the megabyte or two, and filling that much fresh
// memory costs the first lookup more than the search. A part of the file that is gone reads
// as blank lines; a file that changed meanwhile gives odd text at worst.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace sysinfo::lnx {

class WindowedFile {
  public:
    // The ids databases are one or two megabytes; anything far beyond that is no database.
    static constexpr std::size_t MAX_BYTES = std::size_t{64} << 20;
    static constexpr std::size_t NOT_FOUND = std::string_view::npos;
    // The first bytes of a line, as many as find_line shows its test.
    static constexpr std::size_t PEEK = 16;

    WindowedFile() = default;
    WindowedFile(const WindowedFile&) = delete;
    WindowedFile& operator=(const WindowedFile&) = delete;
    ~WindowedFile();

    // `st` is the file's state when it is opened: a file rewritten or replaced since then
    // differs from it (is_current) and is to be opened again.
    bool open(const std::filesystem::path& path, const struct stat& st);
    // Whether `st` describes the file as it was when it was opened.
    bool is_current(const struct stat& st) const;

    std::size_t size() const { return size_; }
    char at(std::size_t pos) {
        show(pos);
        return window_[pos - start_];
    }
    // `count` bytes from `pos`, fewer at the end of the file.
    std::string copy(std::size_t pos, std::size_t count);
    // The first `c` at or after `pos`.
    std::size_t find(char c, std::size_t pos);
    // The first `needle` that starts at or after `pos` and ends at or before `end`: searched
    // for in the window (memmem), which moves on with an overlap of the needle's length less
    // one, so a needle over two windows is found too.
    std::size_t find(std::string_view needle, std::size_t pos, std::size_t end = NOT_FOUND);
    // The line at `pos` (a line start) without its line end; `next` is the start of the next.
    std::string line_at(std::size_t pos, std::size_t& next);

    // The start of the first line that starts at or after `pos` (a line start) and before
    // `end` and whose first bytes (at most PEEK, and those of the next line too when it is
    // shorter) `wanted(bytes, start)` accepts; `end` when there is none. The lines are walked in
    // the window, without a copy or a call per byte: a vendor's block can be thousands of lines
    // long.
    template <typename Wanted>
    std::size_t find_line(std::size_t pos, std::size_t end, Wanted wanted) {
        const std::size_t stop = std::min(end, size_);
        while (pos < stop) {
            show(pos);
            if (start_ + length_ - pos < PEEK && start_ + length_ < size_) {
                length_ = 0;  // too near the window's end: a window from here
                show(pos);
            }
            const std::size_t shown = start_ + length_;
            while (pos < stop && (shown - pos >= PEEK || shown == size_)) {
                const char* line = window_.data() + (pos - start_);
                if (wanted(std::string_view(line, std::min(shown - pos, PEEK)), pos)) return pos;
                const void* eol = std::memchr(line, '\n', shown - pos);
                if (!eol) {  // the line goes on past the window
                    const std::size_t nl = find('\n', shown);
                    if (nl == NOT_FOUND) return end;
                    pos = nl + 1;
                    break;
                }
                pos += static_cast<std::size_t>(static_cast<const char*>(eol) - line) + 1;
            }
        }
        return end;
    }

  private:
    static constexpr std::size_t WINDOW = 16 * 1024;

    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec changed{};
    };

    // Moves the window over `pos` (< size_) unless it is there.
    void show(std::size_t pos);

    int fd_ = -1;
    std::size_t size_ = 0;
    std::array<char, WINDOW> window_;
    std::size_t start_ = 0, length_ = 0;
    Identity identity_;
};

}  // namespace sysinfo::lnx
