/*
 * Copies well-formed sequences unchanged and puts one U+FFFD in place of each byte that cannot be
 * decoded.
 */
#include "utf8_text.h"

#include "views/text.h"

namespace report {

std::string valid_utf8(std::string_view text) {
    constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        const std::size_t length = views::decode_utf8(text, pos, cp);
        if (length == 0) {
            out += REPLACEMENT;
            // Moving on by one byte lets decoding resume at the next valid character.
            ++pos;
        } else {
            out.append(text, pos, length);
            pos += length;
        }
    }
    return out;
}

}  // namespace report
