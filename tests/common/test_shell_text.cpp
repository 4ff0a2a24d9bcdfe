// The shell's character-level helpers: UTF-8 decoding and the names of the emoji pictures,
// with every emoji the menu and the views' buttons use checked against assets/emoji.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/button_text.h"
#include "app/emoji_name.h"
#include "app/shell.h"
#include "app/utf8.h"
#include "fake_sources.h"
#include "views/present.h"
#include "views/view_table.h"

namespace {

TEST(Utf8, DecodesAndReplacesWhatIsMalformed) {
    struct Case {
        const char* in;
        std::u32string out;
    } cases[] = {
        {"", U""},
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xF0\x9F\x9B\xA0\xEF\xB8\x8F", U"\U0001F6E0\uFE0F"},
        {"\xFF"
         "a",
         U"\uFFFDa"},                   // not a lead byte
        {"\xE2\x9A", U"\uFFFD\uFFFD"},  // cut off at the end
        {"\xC3"
         "a",
         U"\uFFFDa"},                             // lead byte without its continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/" is not a slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate is no character
    };
    for (const auto& c : cases) EXPECT_EQ(shell::decode_utf8(c.in), c.out) << c.in;
}

TEST(EmojiPictureName, OneCharacterGivesItsCodePoint) {
    EXPECT_EQ(shell::emoji_picture_name("\xF0\x9F\x9B\xA0\xEF\xB8\x8F"), "1f6e0");  // with FE0F
    EXPECT_EQ(shell::emoji_picture_name("\xE2\x9A\x99"), "2699");
    EXPECT_EQ(shell::emoji_picture_name(""), "");
    EXPECT_EQ(shell::emoji_picture_name("\xF0\x9F\x8F\xA0\xF0\x9F\x8F\xA0"), "");  // two
    EXPECT_EQ(shell::emoji_picture_name("\xEF\xB8\x8F"), "");                      // only FE0F
    EXPECT_EQ(shell::emoji_picture_name("\xFF"), "");                              // malformed
}

bool picture_exists(const std::string& name) {
    const std::string path = std::string(TOVARO_FIXTURES) + "/../../assets/emoji/" + name + ".png";
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return true;
    }
    return false;
}

// Both windows draw these from the compiled-in pictures; one without its file would fall
// back to a font that may have no colour emoji (GDI draws none at all).
TEST(EmojiPictureName, EveryEmojiOfTheMenuAndTheButtonsHasItsPicture) {
    std::vector<std::string> emoji;
    for (const auto& entry : views::VIEW_TABLE) emoji.emplace_back(entry.icon);
    fake::Connection w;
    fake::OsFacts os;
    const views::MachineAccess sources{&w, nullptr, nullptr, &os};
    int buttons = 0;
    for (const auto& entry : views::VIEW_TABLE) {
        const views::View view = views::present(entry, sources);
        if (!view.actions) continue;
        for (const auto& button : view.actions->buttons) {
            ++buttons;
            const auto icon = shell::split_button_text(button.text).icon;
            EXPECT_FALSE(icon.empty()) << button.text;
            emoji.push_back(icon);
        }
    }
    EXPECT_EQ(buttons, 5);
    for (const auto& e : emoji) {
        const std::string name = shell::emoji_picture_name(e);
        ASSERT_FALSE(name.empty()) << e;
        EXPECT_TRUE(picture_exists(name)) << "assets/emoji/" << name << ".png for " << e;
    }
}

}  // namespace
