// Lines and blank-separated words of a small text file, as views of the text: what a string
// stream would give, without the stream (whose first use builds the C++ locale, some 50 us
// of a report's start).
#pragma once

#include <string_view>
#include <vector>

namespace sysinfo::lnx {

// The lines without their line feeds; a last line feed ends the last line, it opens none.
inline std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, eol - pos));
        pos = eol + 1;
    }
    return lines;
}

// The words between blanks (space, tab, line feed, vertical tab, form feed, return).
inline std::vector<std::string_view> words_of(std::string_view line) {
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    std::vector<std::string_view> words;
    for (std::size_t pos = line.find_first_not_of(BLANKS); pos != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(BLANKS, pos), line.size());
        words.push_back(line.substr(pos, end - pos));
        pos = line.find_first_not_of(BLANKS, end);
    }
    return words;
}

}  // namespace sysinfo::lnx
