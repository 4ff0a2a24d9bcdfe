/*
 * Presents the diagnostic view from a fake machine and checks the nine cards and the one button
 * that come out. The first eight statuses are fixed; the ninth depends on the charge that the fake
 * Win32_Battery instances report. Both tests fill the fake first and present afterwards, and the
 * first one also reads the query log that the fake connection keeps.
 */
#include <gtest/gtest.h>

#include "fake_sources.h"
#include "views/buttons.h"
#include "views/present.h"
#include "views/views.h"

using sysinfo::Value;

TEST(DiagnosticView, EightFixedItemsThenBatteryAndButton) {
    fake::Machine m;
    m.w.add("Win32_Battery", {{"EstimatedChargeRemaining", fake::number(90)}});
    const views::View view = views::present(views::DIAGNOSTIC_VIEW, m.sources());
    const char* titles[] = {
        "1. Processor",  "2. Memory", "3. Hard drive",  "4. System board", "5. GPU video component",
        "6. I/O device", "7. Fan",    "8. Temperature", "9. Battery"};
    ASSERT_EQ(view.cards.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(view.cards[i].title, titles[i]);
        EXPECT_EQ(view.cards[i].content, "");
        EXPECT_TRUE(views::is_good_status(view.cards[i].status)) << titles[i];
        if (i < 8) {
            EXPECT_EQ(view.cards[i].status, "[ OK ]");
        }
    }
    EXPECT_EQ(view.cards[8].status, "[ HEALTHY ]");
    ASSERT_TRUE(view.actions);
    EXPECT_EQ(view.actions->margin_x, 5);
    ASSERT_EQ(view.actions->buttons.size(), 1u);
    EXPECT_STREQ(view.actions->buttons[0].text.c_str(), views::button_texts().diagnostic);
    EXPECT_EQ(view.actions->buttons[0].side, views::Side::Right);
    EXPECT_EQ(view.actions->buttons[0].launch.kind, views::Launch::Kind::Program);
    EXPECT_EQ(view.actions->buttons[0].launch.target, "dxdiag.exe");
    // The view asks for the single property it needs. `at(0)` throws when no query was recorded,
    // which fails the test instead of reading past the end.
    EXPECT_EQ(m.w.queries.at(0).properties, (std::vector<std::string>{"EstimatedChargeRemaining"}));
}

// The limit lies between 75 and 76: 75 is still wear, 76 is healthy. A charge written as digits is
// read as a number, while a null, a word or no battery at all gives N/A.
TEST(DiagnosticView, BatteryCondition) {
    struct Case {
        std::vector<Value> batteries;  // charges of the Win32_Battery instances
        bool query_fails;
        const char* status;
    } cases[] = {
        {{fake::number(76)}, false, "[ HEALTHY ]"},
        {{fake::number(75)}, false, "[ WEAR ]"},
        {{fake::number(100)}, false, "[ HEALTHY ]"},
        {{fake::number(0)}, false, "[ WEAR ]"},
        {{fake::unsigned_number(80)}, false, "[ HEALTHY ]"},
        {{fake::text("80")}, false, "[ HEALTHY ]"},
        {{Value{}}, false, "[ N/A ]"},
        {{fake::text("full")}, false, "[ N/A ]"},
        {{}, false, "[ N/A ]"},
        {{fake::number(50), fake::number(95)}, false, "[ WEAR ]"},  // the first battery counts
        {{fake::number(90)}, true, "[ N/A ]"},
    };
    for (const auto& c : cases) {
        fake::Machine m;
        for (const auto& charge : c.batteries)
            m.w.add("Win32_Battery", {{"EstimatedChargeRemaining", charge}});
        // The failure is set after a charge of 90 was added, so N/A here shows that a failed query
        // wins over data that would read as healthy.
        if (c.query_fails) m.w.fail_class("Win32_Battery");
        const views::View view = views::present(views::DIAGNOSTIC_VIEW, m.sources());
        ASSERT_EQ(view.cards.size(), 9u);
        EXPECT_EQ(view.cards[8].title, "9. Battery");
        EXPECT_EQ(view.cards[8].status, c.status);
        // Only the healthy status counts as good, so both wear and N/A must not. The std::string
        // makes the comparison go by characters and not by pointers.
        EXPECT_EQ(views::is_good_status(view.cards[8].status),
                  c.status == std::string("[ HEALTHY ]"));
    }
}
