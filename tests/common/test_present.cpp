// What a window, the clipboard and the report get for a row of the view table: the view with
// its buttons, or one red card under the view's title saying why not. Nothing may escape,
// since the window has no one above it to catch.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fake_sources.h"
#include "views/present.h"

namespace {

using views::Card;
using views::MachineAccess;

// A row of the table with its own compose function.
views::ViewEntry row(std::vector<Card> (*compose)(const MachineAccess&),
                     views::ActionRow (*actions)() = nullptr) {
    return views::ViewEntry{"test", "", "Drivers", compose, actions};
}

std::vector<Card> one_card(const MachineAccess&) { return {{"Title", "content", ""}}; }

void expect_error_card(const views::View& view, const std::string& title,
                       const std::string& reason) {
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, title);
    EXPECT_EQ(view.cards[0].content, reason);
    EXPECT_EQ(view.cards[0].status, "ERROR");
    EXPECT_FALSE(view.actions);
}

TEST(Present, GivesTheCardsAndTheRowsButtons) {
    fake::Connection w;
    const views::View view = views::present(row(one_card), MachineAccess{&w});
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, "Title");
    EXPECT_FALSE(view.actions);
}

// Each row of the table shows its own buttons; only the network view has none.
TEST(Present, EachRowOfTheTableGetsItsOwnButtons) {
    fake::Connection w;
    fake::OsFacts os;
    for (const auto& entry : views::VIEW_TABLE) {
        const views::View shown = views::present(entry, MachineAccess{&w, nullptr, nullptr, &os});
        ASSERT_EQ(shown.actions.has_value(), entry.actions != nullptr) << entry.id;
        if (entry.actions) {
            EXPECT_EQ(*shown.actions, entry.actions()) << entry.id;
        }
    }
    EXPECT_EQ(views::NETWORK_VIEW.actions, nullptr);
}

TEST(Present, AFailureGivenNamesWhyWithoutComposing) {
    static bool composed = false;
    const auto compose = [](const MachineAccess& s) { return composed = true, one_card(s); };
    expect_error_card(views::present(views::NETWORK_VIEW, MachineAccess{}, "access denied"),
                      "Network Information", "access denied");
    expect_error_card(views::present(row(compose, views::driver_actions), MachineAccess{}, "gone"),
                      "Drivers", "gone");
    EXPECT_FALSE(composed);
}

TEST(Present, TheErrorCardIsOneRedCardUnderTheViewsTitle) {
    expect_error_card(views::present(views::DRIVER_VIEW, MachineAccess{}, "WMI is not running"),
                      "Driver Information", "WMI is not running");
}

TEST(Present, WhatComposingThrowsBecomesTheErrorCard) {
    fake::Connection w;
    const MachineAccess sources{&w};
    expect_error_card(views::present(row([](const MachineAccess&) -> std::vector<Card> {
                                         throw std::runtime_error("boom");
                                     }),
                                     sources),
                      "Drivers", "boom");
    // Whatever is thrown, and an exception without a message, still give a reason.
    expect_error_card(
        views::present(row([](const MachineAccess&) -> std::vector<Card> { throw 42; }), sources),
        "Drivers", "Unknown error");
    expect_error_card(views::present(row([](const MachineAccess&) -> std::vector<Card> {
                                         throw std::runtime_error("");
                                     }),
                                     sources),
                      "Drivers", "Unknown error");
}

// A device picks its own strings: what the view shows, copies and prints holds no control
// sequence, whether it came as a value, a button's text or inside the reason of a failure.
TEST(Present, ControlCharactersInProviderStringsBecomeReplacementCharacters) {
    fake::Connection w;
    const auto hostile = [](const MachineAccess&) {
        return std::vector<Card>{
            {"Cam\x1b[2J", "\xE2\x80\xA2 Web\rcam\x7f\n\tline two", "OK\xC2\x9B"}};
    };
    const auto hostile_buttons = [] {
        return views::ActionRow{0, {{"Open\x07", views::Side::Left, {}}}};
    };
    const views::View view = views::present(row(hostile, hostile_buttons), MachineAccess{&w});
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, "Cam\xEF\xBF\xBD[2J");
    EXPECT_EQ(view.cards[0].content,
              "\xE2\x80\xA2 Web\xEF\xBF\xBD"
              "cam\xEF\xBF\xBD\n\tline two");
    EXPECT_EQ(view.cards[0].status, "OK\xEF\xBF\xBD");
    ASSERT_TRUE(view.actions);
    EXPECT_EQ(view.actions->buttons[0].text, "Open\xEF\xBF\xBD");

    expect_error_card(views::present(row([](const MachineAccess&) -> std::vector<Card> {
                                         throw std::runtime_error("no \x1b]0;title\x07 here");
                                     }),
                                     MachineAccess{&w}),
                      "Drivers", "no \xEF\xBF\xBD]0;title\xEF\xBF\xBD here");
    expect_error_card(views::present(row(hostile), MachineAccess{}, "denied\x1b[31m"), "Drivers",
                      "denied\xEF\xBF\xBD[31m");
}

}  // namespace
