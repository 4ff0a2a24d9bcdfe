/*
 * Sends text through C stdio and flushes at once, so a refusal surfaces in this call.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "output.h"

namespace report {

std::string write_stream(Stream stream, std::string_view utf8) {
    std::FILE* file = stream == Stream::Out ? stdout : stderr;
    // Zeroed so that an older error is not reported as this one's.
    errno = 0;
    const bool written = std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
    if (std::fflush(file) == 0 && written && !std::ferror(file)) return {};
    const int error = errno;
    return error ? std::strerror(error) : "the stream refused the text";
}

}  // namespace report
