// The one list of the views: the menu's icons and titles, the report's --view names, and the
// action row each view shows below its cards.
#include <gtest/gtest.h>

#include <string>

#include "fake_sources.h"
#include "views/view_table.h"

namespace {

TEST(ViewTable, HoldsTheFourViewsInMenuOrder) {
    struct Row {
        const char* id;
        const char* icon;
        const char* title;
    };
    const Row expected[] = {
        {"hardware", "\xF0\x9F\x8F\xA0", "Hardware Information"},           // U+1F3E0
        {"network", "\xF0\x9F\x8C\x90", "Network Information"},             // U+1F310
        {"diagnostic", "\xF0\x9F\x94\x8D", "Diagnostic"},                   // U+1F50D
        {"drivers", "\xF0\x9F\x9B\xA0\xEF\xB8\x8F", "Driver Information"},  // U+1F6E0 U+FE0F
    };
    ASSERT_EQ(views::VIEW_TABLE.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(views::VIEW_TABLE[i].id, expected[i].id);
        EXPECT_EQ(views::VIEW_TABLE[i].icon, expected[i].icon) << expected[i].id;
        EXPECT_EQ(views::VIEW_TABLE[i].title, expected[i].title) << expected[i].id;
    }
    EXPECT_EQ(&views::HARDWARE_VIEW, &views::VIEW_TABLE[0]);
    EXPECT_EQ(&views::DRIVER_VIEW, &views::VIEW_TABLE[3]);
}

// The table's row is what the composed view shows; only the network view has none.
TEST(ViewTable, ActionRowIsTheOneTheViewShows) {
    fake::Connection w;
    fake::OsFacts os;
    const views::Sources sources{&w, nullptr, nullptr, &os};
    for (const auto& entry : views::VIEW_TABLE) {
        const views::View view = entry.compose(sources);
        if (!entry.action_row) {
            EXPECT_FALSE(view.actions) << entry.id;
            continue;
        }
        ASSERT_TRUE(view.actions) << entry.id;
        EXPECT_EQ(*view.actions, entry.action_row()) << entry.id;
    }
    EXPECT_EQ(views::NETWORK_VIEW.action_row, nullptr);
}

TEST(ViewTable, FindsAViewByItsIdOnly) {
    EXPECT_EQ(views::find_view("drivers"), &views::DRIVER_VIEW);
    EXPECT_EQ(views::find_view("network"), &views::NETWORK_VIEW);
    for (const char* unknown : {"", "Drivers", "driver", "Driver Information", "hardware "})
        EXPECT_EQ(views::find_view(unknown), nullptr) << '"' << unknown << '"';
}

}  // namespace
