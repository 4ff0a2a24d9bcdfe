// Writing the report's text to standard output or standard error, each piece whole. On a
// Windows console the text goes out as UTF-16 (WriteConsoleW), so no console code page can
// split or misread a character; to a pipe or a file the UTF-8 bytes go out unchanged.
#pragma once

#include <string>
#include <string_view>

namespace report {

enum class Stream { Out, Err };

// Empty when every byte was written; otherwise why the stream refused (a full disk, a closed
// pipe, no such stream).
std::string write_stream(Stream stream, std::string_view utf8);

}  // namespace report
