// A button's leading emoji is drawn as a picture, the rest as text.
#include <gtest/gtest.h>

#include "app/button_text.h"

namespace {

TEST(ButtonText, LeadingEmojiIsSplitOffOnlyWhenTheFirstWordIsPicturesOnly) {
    struct Case {
        const char* text;
        const char* icon;
        const char* label;
    } cases[] = {
        {"\xF0\x9F\x92\xBB Windows info", "\xF0\x9F\x92\xBB", "Windows info"},
        // With its variation selector: U+2699 U+FE0F.
        {"\xE2\x9A\x99\xEF\xB8\x8F System info", "\xE2\x9A\x99\xEF\xB8\x8F", "System info"},
        {"Windows info", "", "Windows info"},
        {"A/B test", "", "A/B test"},
        {"\xC3\x9C"
         "ber this",
         "",
         "\xC3\x9C"
         "ber this"},                                              // a letter outside ASCII
        {"\xF0\x9F\x92\xBBx info", "", "\xF0\x9F\x92\xBBx info"},  // emoji glued to a letter
        {"\xF0\x9F\x92\xBB", "", "\xF0\x9F\x92\xBB"},  // nothing after it: the text stays whole
        {" leading blank", "", " leading blank"},
        {"\xFF\xFE broken", "", "\xFF\xFE broken"},  // malformed UTF-8 is no picture
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto out = shell::split_button_text(c.text);
        EXPECT_EQ(out.icon, c.icon) << c.text;
        EXPECT_EQ(out.label, c.label) << c.text;
    }
}

}  // namespace
