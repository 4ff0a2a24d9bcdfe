// What a window gets for a view: the view itself, or one red card saying why it could not be
// built. Nothing may escape, since the window has no one above it to catch.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fake_sources.h"
#include "views/build_view.h"

namespace {

views::View one_card(const views::Sources&) { return views::View{{{"Title", "content", ""}}, {}}; }

void expect_error_card(const views::View& view, const std::string& title,
                       const std::string& reason) {
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, title);
    EXPECT_EQ(view.cards[0].content, reason);
    EXPECT_EQ(view.cards[0].status, "ERROR");
    EXPECT_FALSE(view.actions);
}

TEST(BuildView, GivesTheViewWhenItBuilds) {
    fake::Connection w;
    const views::View view = views::build_view("Diagnostic", one_card, views::Sources{&w}, "");
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, "Title");
}

TEST(BuildView, NoConnectionNamesWhyWithoutBuilding) {
    bool built = false;
    const auto build = [&](const views::Sources& s) { return built = true, one_card(s); };
    expect_error_card(
        views::build_view("Network Information", build, views::Sources{}, "access denied"),
        "Network Information", "The system information service could not be opened: access denied");
    EXPECT_FALSE(built);
}

TEST(BuildView, WhatTheBuildThrowsBecomesTheErrorCard) {
    fake::Connection w;
    const views::Sources sources{&w};
    expect_error_card(
        views::build_view(
            "Drivers",
            [](const views::Sources&) -> views::View { throw std::runtime_error("boom"); }, sources,
            ""),
        "Drivers", "boom");
    expect_error_card(
        views::build_view(
            "Drivers", [](const views::Sources&) -> views::View { throw 42; }, sources, ""),
        "Drivers", "unknown error");
    // An exception without a message still gets a reason on the card.
    expect_error_card(
        views::build_view(
            "Drivers", [](const views::Sources&) -> views::View { throw std::runtime_error(""); },
            sources, ""),
        "Drivers", "Unknown error");
}

// A device picks its own strings: what the view shows, copies and prints holds no control
// sequence, whether it came as a value or inside the reason of a failure.
TEST(BuildView, ControlCharactersInProviderStringsBecomeReplacementCharacters) {
    fake::Connection w;
    const auto hostile = [](const views::Sources&) {
        return views::View{{{"Cam\x1b[2J", "\xE2\x80\xA2 Web\rcam\x7f\n\tline two", "OK\xC2\x9B"}},
                           views::ActionRow{0, {{"Open\x07", views::Side::Left, {}}}}};
    };
    const views::View view = views::build_view("Hardware", hostile, views::Sources{&w}, "");
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, "Cam\xEF\xBF\xBD[2J");
    EXPECT_EQ(view.cards[0].content,
              "\xE2\x80\xA2 Web\xEF\xBF\xBD"
              "cam\xEF\xBF\xBD\n\tline two");
    EXPECT_EQ(view.cards[0].status, "OK\xEF\xBF\xBD");
    ASSERT_TRUE(view.actions);
    EXPECT_EQ(view.actions->buttons[0].text, "Open\xEF\xBF\xBD");

    expect_error_card(views::compose_guarded(
                          "Drivers",
                          [](const views::Sources&) -> views::View {
                              throw std::runtime_error("no \x1b]0;title\x07 here");
                          },
                          views::Sources{&w}),
                      "Drivers", "no \xEF\xBF\xBD]0;title\xEF\xBF\xBD here");
    expect_error_card(views::build_view("Network", hostile, views::Sources{}, "denied\x1b[31m"),
                      "Network",
                      "The system information service could not be opened: denied\xEF\xBF\xBD[31m");
}

}  // namespace
