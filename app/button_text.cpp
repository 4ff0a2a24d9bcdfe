#include "button_text.h"

#include "utf8.h"

namespace shell {

namespace {

// Arrows, symbols, dingbats and the emoji planes, with their joiner and variation selectors.
bool is_picture_code_point(char32_t c) {
    if (c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3) return true;
    return (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

}  // namespace

ButtonText split_button_text(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank == 0) return {"", std::string(text)};
    const std::string_view first = text.substr(0, blank);
    for (char32_t c : decode_utf8(first))
        if (!is_picture_code_point(c)) return {"", std::string(text)};
    return {std::string(first), std::string(text.substr(blank + 1))};
}

}  // namespace shell
