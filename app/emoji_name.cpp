/*
 * Counts the code points other than variation selectors and formats a single one as hexadecimal.
 */
#include "emoji_name.h"

#include <cstdio>

#include "utf8.h"

namespace shell {

std::string emoji_picture_name(std::string_view utf8) {
    char32_t found = 0;
    int count = 0;
    for (char32_t c : decode_utf8(utf8)) {
        if (c == 0xFE0F || c == 0xFE0E) continue;
        found = c;
        ++count;
    }
    // An empty text leaves the count at 0 and gets no name.
    if (count != 1 || found == 0xFFFD) return {};
    char name[16];
    std::snprintf(name, sizeof(name), "%x", static_cast<unsigned>(found));
    return name;
}

}  // namespace shell
