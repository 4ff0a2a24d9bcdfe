/*
 * Decodes UTF-8 into code points, one sequence after another, leaving the decoding itself to
 * views::decode_utf8.
 */
#include "utf8.h"

#include "views/text.h"

namespace shell {

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t c;
        const std::size_t length = views::decode_utf8(s, i, c);
        out.push_back(length == 0 ? char32_t{0xFFFD} : c);
        // At least one byte forward each time, so malformed input cannot stall the loop.
        i += length == 0 ? 1 : length;
    }
    return out;
}

}  // namespace shell
