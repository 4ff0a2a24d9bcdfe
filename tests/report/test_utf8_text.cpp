// Broken UTF-8 becomes U+FFFD one byte at a time, as Qt decodes it for the clipboard; valid
// text, up to four-byte sequences, stays as it is.
#include <gtest/gtest.h>

#include "utf8_text.h"

namespace {

TEST(ValidUtf8, EachByteOutsideAValidSequenceBecomesOneReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain ASCII\n\t", "plain ASCII\n\t"},
        {"\xE2\x80\xA2 \xF0\x9F\x92\xBB \xC3\xA9", "\xE2\x80\xA2 \xF0\x9F\x92\xBB \xC3\xA9"},
        {"A\x80Z", "A" + r + "Z"},                          // lone continuation byte
        {"B\xE2\x82Z", "B" + r + r + "Z"},                  // truncated three-byte sequence
        {"C\xC0\x80Z", "C" + r + r + "Z"},                  // overlong NUL
        {"D\xED\xA0\x80Z", "D" + r + r + r + "Z"},          // UTF-16 surrogate
        {"E\xF4\x90\x80\x80Z", "E" + r + r + r + r + "Z"},  // above U+10FFFF
        {"G\xFF\xFEZ", "G" + r + r + "Z"},                  // never valid bytes
        {"J\xF0\x9FZ\xF0", "J" + r + r + "Z" + r},          // cut off, also at the end
        {std::string("N\0N", 3), std::string("N\0N", 3)},   // NUL is valid UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(report::valid_utf8(c.in), c.out) << c.in;
}

}  // namespace
