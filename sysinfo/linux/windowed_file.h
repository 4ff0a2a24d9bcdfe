// A large text file read through a small window that reads move over it, never mapped: the
// file may be rewritten in place (truncated, then written, as `cp` or `cat >` do) while a
// read runs, and a mapping read past the new end of the file faults (SIGBUS). Nor is it read
// whole: a lookup looks at a few places of the megabyte or two, and filling that much fresh
// memory costs the first lookup more than the search. A part of the file that is gone reads
// as blank lines; a file that changed meanwhile gives odd text at worst.
#pragma once

#include <sys/stat.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

    WindowedFile() {}  // the window is filled as it moves, not zeroed first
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
            if (start_ + length_ - pos < PEEK && start_ + length_ < size_)
                refill(pos);  // too near the window's end: a window from here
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

    // What the line a walk looks for starts with, at the least: its first byte is (or, with
    // `first_differs`, is not) `first`, and with `second_a` set its second byte is `second_a`
    // or `second_b`. A test on whole blocks of bytes, which skips most lines unseen.
    struct LineStart {
        char first = '\n';
        bool first_differs = false;
        char second_a = 0, second_b = 0;
    };

    // find_line for a line that also passes `start`: the same result, found faster. Intel's
    // block is some 8,000 lines, and a device it lacks is looked for in all of them.
    template <typename Wanted>
    std::size_t find_line(std::size_t pos, std::size_t end, const LineStart& start, Wanted wanted) {
#if defined(__SSE2__)
        const std::size_t stop = std::min(end, size_);
        const LineStartTest test(start);
        while (pos < stop) {
            // The line at `pos`, as find_line looks at it.
            show(pos);
            if (start_ + length_ - pos < PEEK && start_ + length_ < size_) refill(pos);
            std::size_t shown = start_ + length_;
            if (wanted(
                    std::string_view(window_.data() + (pos - start_), std::min(shown - pos, PEEK)),
                    pos))
                return pos;
            // The next line feed whose line may be the one, 16 bytes at a time.
            std::size_t at = pos;
            std::size_t next = NOT_FOUND;
            while (next == NOT_FOUND) {
                const char* bytes = window_.data() - start_;  // bytes[p]: the byte at offset p
                for (; at + 34 <= shown; at += 32) {
                    const unsigned hits = test(bytes + at) | test(bytes + at + 16) << 16;
                    if (hits) {
                        next = at + static_cast<std::size_t>(__builtin_ctz(hits)) + 1;
                        break;
                    }
                }
                if (next != NOT_FOUND) break;
                for (; at < shown; ++at)  // the last bytes of the window: any line feed
                    if (bytes[at] == '\n') {
                        next = at + 1;
                        break;
                    }
                if (next != NOT_FOUND) break;
                if (shown >= size_) return end;
                refill(at);
                shown = start_ + length_;
            }
            if (next >= stop) return end;
            pos = next;
        }
        return end;
#else
        (void)start;
        return find_line(pos, end, wanted);
#endif
    }

  private:
    static constexpr std::size_t WINDOW = 64 * 1024;
    // A jump (a binary search's probe) reads this much; a walk onward reads whole windows.
    static constexpr std::size_t JUMP = 16 * 1024;

#if defined(__SSE2__)
    // LineStart as whole blocks of bytes to compare with.
    struct LineStartTest {
        explicit LineStartTest(const LineStart& start)
            : feed(_mm_set1_epi8('\n')),
              first(_mm_set1_epi8(start.first)),
              second_a(_mm_set1_epi8(start.second_a)),
              second_b(_mm_set1_epi8(start.second_b)),
              first_differs(start.first_differs),
              two_bytes(start.second_a != 0) {}
        // Bit i set where bytes[i] is a line feed and the line after it may be the one.
        unsigned operator()(const char* bytes) const {
            const __m128i feeds = _mm_cmpeq_epi8(load(bytes), feed);
            const __m128i firsts = _mm_cmpeq_epi8(load(bytes + 1), first);
            __m128i hits =
                first_differs ? _mm_andnot_si128(firsts, feeds) : _mm_and_si128(firsts, feeds);
            if (two_bytes) {
                const __m128i seconds = load(bytes + 2);
                hits = _mm_and_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(seconds, second_a),
                                                        _mm_cmpeq_epi8(seconds, second_b)));
            }
            return static_cast<unsigned>(_mm_movemask_epi8(hits));
        }
        static __m128i load(const char* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        }
        __m128i feed, first, second_a, second_b;
        bool first_differs, two_bytes;
    };
#endif

    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec changed{};
    };

    // Moves the window over `pos` (< size_) unless it is there: a whole window when `pos` is
    // just past it (a walk), less for a jump.
    void show(std::size_t pos) {
        if (pos >= start_ && pos - start_ < length_) return;
        const bool onward = length_ > 0 && pos >= start_ && pos - start_ < length_ + JUMP;
        read_at(pos, onward ? WINDOW : JUMP);
    }
    // A window from `pos` on, for a walk near the end of the one shown.
    void refill(std::size_t pos) { read_at(pos, WINDOW); }
    void read_at(std::size_t pos, std::size_t length);

    int fd_ = -1;
    std::size_t size_ = 0;
    std::array<char, WINDOW> window_;
    std::size_t start_ = 0, length_ = 0;
    Identity identity_;
};

}  // namespace sysinfo::lnx
