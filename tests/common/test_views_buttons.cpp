// The action-row buttons say what they open on the platform they run on: Windows' own tools,
// or on Linux the desktop's. The emoji in front stay the same.
#include <gtest/gtest.h>

#include <string>

#include "views/buttons.h"

namespace {

struct Expected {
    const char* hardware_left;
    const char* hardware_right;
    const char* diagnostic;
    const char* drivers_left;
    const char* drivers_right;
};

constexpr Expected WINDOWS{"\xF0\x9F\x92\xBB Windows info", "\xE2\x9A\x99\xEF\xB8\x8F System info",
                           "\xF0\x9F\x8E\xAE DirectX Diagnostic",
                           "\xF0\x9F\x93\xA6 Add/Remove driver software",
                           "\xF0\x9F\x94\x84 Windows driver update"};
constexpr Expected LINUX{"\xF0\x9F\x92\xBB About this computer",
                         "\xE2\x9A\x99\xEF\xB8\x8F System info", "\xF0\x9F\x8E\xAE Graphics info",
                         "\xF0\x9F\x93\xA6 Installed software",
                         "\xF0\x9F\x94\x84 Software updates"};

}  // namespace

TEST(ButtonTexts, ThePlatformsTable) {
    constexpr bool windows = TOVARO_BUILT_FOR_WINDOWS;
    const Expected& expected = windows ? WINDOWS : LINUX;
    const views::ButtonTexts& texts = views::button_texts();
    EXPECT_STREQ(texts.hardware_left, expected.hardware_left);
    EXPECT_STREQ(texts.hardware_right, expected.hardware_right);
    EXPECT_STREQ(texts.diagnostic, expected.diagnostic);
    EXPECT_STREQ(texts.drivers_left, expected.drivers_left);
    EXPECT_STREQ(texts.drivers_right, expected.drivers_right);
}
