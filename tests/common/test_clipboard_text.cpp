// Copied text on Windows: CR LF line ends, the text otherwise untouched.
#include <gtest/gtest.h>

#include "app/clipboard_text.h"

namespace {

TEST(ClipboardText, LineFeedsBecomeCrLfOnce) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a\nb", "a\r\nb"},
        {"\n", "\r\n"},
        {"a\n\nb\n", "a\r\n\r\nb\r\n"},
        {"a\r\nb\nc", "a\r\nb\r\nc"},                // already CR LF: not doubled
        {"\xE2\x80\xA2 x\n", "\xE2\x80\xA2 x\r\n"},  // UTF-8 untouched
    };
    for (const auto& c : cases) EXPECT_EQ(shell::with_crlf(c.in), c.out) << c.in;
}

}  // namespace
