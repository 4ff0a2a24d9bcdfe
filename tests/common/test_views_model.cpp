/*
 * Checks the view layer without real hardware: which status strings read as good, what text cards
 * and views yield, and that the composers in VIEW_TABLE still return cards when given a default
 * MachineAccess. Cards are either written by hand or composed from that empty access.
 */
#include <gtest/gtest.h>

#include "fake_sources.h"
#include "views/view_table.h"
#include "views/views.h"

// The match is by substring and by case: BROKEN passes because it contains OK, while Disconnected
// fails because its "connected" has a small c.
TEST(ViewModel, StatusKeywordsAreCaseSensitiveSubstrings) {
    struct Case {
        const char* status;
        bool good;
    } cases[] = {
        {"[ OK ]", true},    {"Connected", true},     {"[ HEALTHY ]", true}, {"PASS", true},
        {"BROKEN", true},    {"Disconnected", false}, {"ERROR", false},      {"[ N/A ]", false},
        {"[ WEAR ]", false}, {"ok", false},
    };
    for (const auto& c : cases) EXPECT_EQ(views::is_good_status(c.status), c.good) << c.status;
}

TEST(ViewModel, TextOfCardsAndView) {
    views::View view;
    view.cards.push_back({"Network Summary", "Hostname: pc\nPrimary IP: 10.0.0.2", ""});
    view.cards.push_back({"9. Battery", "", "[ N/A ]"});
    view.actions =
        views::ActionRow{5, {{"A", views::Side::Left, {}}, {"B", views::Side::Right, {}}}};
    EXPECT_EQ(views::card_text(view.cards[1]), "9. Battery\n[ N/A ]");
    // The buttons' labels are not facts: the copied text leaves the action row out.
    EXPECT_EQ(views::view_text(view),
              "Network Summary\nHostname: pc\nPrimary IP: 10.0.0.2\n\n9. Battery\n[ N/A ]");
}

// Nothing throws out of a view, whatever the sources do.
TEST(ViewModel, ViewsSurviveMissingSources) {
    views::MachineAccess none;
    for (const auto& entry : views::VIEW_TABLE) {
        std::vector<views::Card> cards;
        EXPECT_NO_THROW(cards = entry.compose(none)) << entry.id;
        EXPECT_FALSE(cards.empty());
    }
    EXPECT_EQ(views::driver_view(none)[0].status, "ERROR");
    // Index 8 is the ninth card, so this line also needs the view to keep at least nine cards in
    // their order.
    EXPECT_EQ(views::diagnostic_view(none)[8].status, "[ N/A ]");
    EXPECT_EQ(views::network_view(none).back().status, "ERROR");
}
