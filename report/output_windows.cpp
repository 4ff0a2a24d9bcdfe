/*
 * Chooses the route for each text with GetConsoleMode, which succeeds only on a console handle:
 * UTF-16 through write_console(), otherwise the unchanged bytes through write_bytes(). Both loop
 * until everything is taken and return an empty string, or stop at the first failure with its
 * error number.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "output.h"
#include "sysinfo/windows/variant.h"

namespace report {

namespace {

std::string last_error_text() {
    char text[32];
    std::snprintf(text, sizeof(text), "error %lu", GetLastError());
    return text;
}

// A console takes the text in pieces small enough for any Windows version, never cutting
// a surrogate pair in two.
std::string write_console(HANDLE console, const std::wstring& text) {
    constexpr std::size_t PIECE = 8192;
    std::size_t done = 0;
    while (done < text.size()) {
        std::size_t count = std::min(PIECE, text.size() - done);
        // With 10000 units and a high surrogate at index 8191, the first piece shrinks to 8191
        // units and the pair opens the next. The last piece is not shortened, so count cannot
        // reach 0.
        if (done + count < text.size() && IS_HIGH_SURROGATE(text[done + count - 1])) --count;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data() + done, static_cast<DWORD>(count), &written,
                           nullptr) ||
            written == 0)
            return last_error_text();
        done += written;
    }
    return {};
}

std::string write_bytes(HANDLE file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD count =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, count, &written, nullptr) || written == 0)
            return last_error_text();
        done += written;
    }
    return {};
}

}  // namespace

std::string write_stream(Stream stream, std::string_view utf8) {
    std::fflush(stream == Stream::Out ? stdout : stderr);  // nothing of ours waits there
    HANDLE handle = GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        // finish() sends its error text even when empty; a missing stream matters only when there
        // is text to lose.
        if (utf8.empty()) return {};
        return "the stream is not open";
    }
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) return write_console(handle, sysinfo::to_wide(utf8));
    return write_bytes(handle, utf8);
}

}  // namespace report
