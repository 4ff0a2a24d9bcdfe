// The action-row buttons of the composed views: each slot keeps its emoji, side and launch on
// both platforms; the words say what opens. On Windows those are Windows' own tools, named
// exactly; on Linux the desktop's, so no Windows program is named there.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/button_text.h"
#include "fake_sources.h"
#include "views/present.h"
#include "views/view_table.h"

namespace {

struct Slot {
    const char* view;
    const char* emoji;
    const char* windows_words;
    views::Side side;
    views::Launch::Kind kind;
    const char* target;
};

using Kind = views::Launch::Kind;
using views::Side;

// In each view's order, left to right.
const Slot SLOTS[] = {
    {"hardware", "\xF0\x9F\x92\xBB", "Windows info", Side::Left, Kind::SettingsPage,
     "ms-settings:about"},
    {"hardware", "\xE2\x9A\x99\xEF\xB8\x8F", "System info", Side::Right, Kind::Program,
     "msinfo32.exe"},
    {"diagnostic", "\xF0\x9F\x8E\xAE", "DirectX Diagnostic", Side::Right, Kind::Program,
     "dxdiag.exe"},
    {"drivers", "\xF0\x9F\x93\xA6", "Add/Remove driver software", Side::Left, Kind::SettingsPage,
     "ms-settings:appsfeatures"},
    {"drivers", "\xF0\x9F\x94\x84", "Windows driver update", Side::Right, Kind::SettingsPage,
     "ms-settings:windowsupdate"},
};

// Every button of the views that have an action row, in menu order.
std::vector<views::Button> buttons_of_the_views() {
    fake::Machine machine;
    std::vector<views::Button> buttons;
    for (const views::ViewEntry& entry : views::VIEW_TABLE) {
        const views::View view = views::present(entry, machine.sources());
        if (view.actions)
            buttons.insert(buttons.end(), view.actions->buttons.begin(),
                           view.actions->buttons.end());
    }
    return buttons;
}

}  // namespace

TEST(ActionButtons, EachSlotKeepsItsEmojiSideAndLaunch) {
    const auto buttons = buttons_of_the_views();
    ASSERT_EQ(buttons.size(), std::size(SLOTS));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Slot& slot = SLOTS[i];
        const auto split = shell::split_button_text(buttons[i].text);
        EXPECT_EQ(split.icon, slot.emoji) << buttons[i].text;
        EXPECT_FALSE(split.label.empty()) << buttons[i].text;
        EXPECT_EQ(buttons[i].side, slot.side) << buttons[i].text;
        EXPECT_EQ(buttons[i].launch.kind, slot.kind) << buttons[i].text;
        EXPECT_EQ(buttons[i].launch.target, slot.target) << buttons[i].text;
    }
}

TEST(ActionButtons, WordsSayWhatOpensOnThisPlatform) {
    const auto buttons = buttons_of_the_views();
    ASSERT_EQ(buttons.size(), std::size(SLOTS));
    std::set<std::string> labels;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string label = shell::split_button_text(buttons[i].text).label;
        labels.insert(label);
        if (TOVARO_BUILT_FOR_WINDOWS) {
            EXPECT_EQ(label, SLOTS[i].windows_words) << SLOTS[i].view;
        } else {
            // The desktop's tools open there, so no button names a Windows program.
            for (const char* windows_only : {"Windows", "DirectX", "driver"})
                EXPECT_EQ(label.find(windows_only), std::string::npos) << label;
        }
    }
    EXPECT_EQ(labels.size(), buttons.size()) << "two buttons say the same";
}
