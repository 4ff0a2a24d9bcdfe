// The one list of the views: the menu's icons and titles and the report's --view names (the
// action row each view shows: test_present.cpp).
#include <gtest/gtest.h>

#include <string>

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

TEST(ViewTable, FindsAViewByItsIdOnly) {
    EXPECT_EQ(views::find_view("drivers"), &views::DRIVER_VIEW);
    EXPECT_EQ(views::find_view("network"), &views::NETWORK_VIEW);
    for (const char* unknown : {"", "Drivers", "driver", "Driver Information", "hardware "})
        EXPECT_EQ(views::find_view(unknown), nullptr) << '"' << unknown << '"';
}

}  // namespace
