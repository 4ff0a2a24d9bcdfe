#include "button_text.h"

namespace shell {

namespace {

// Code points of a UTF-8 text; a malformed byte counts as U+FFFD, which is no picture.
template <class Visit>
bool each_code_point(std::string_view s, Visit visit) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = 0xFFFD;
        if (length == 0 || i + length > s.size()) {
            i += 1;
        } else {
            c = length == 1 ? b : (b & (0x7F >> length));
            for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            i += static_cast<std::size_t>(length);
        }
        if (!visit(c)) return false;
    }
    return true;
}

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
    if (!each_code_point(first, is_picture_code_point)) return {"", std::string(text)};
    return {std::string(first), std::string(text.substr(blank + 1))};
}

}  // namespace shell
