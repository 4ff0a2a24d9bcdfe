/*
 * Presents the driver view from a fake list of signed drivers and checks its single card and two
 * buttons. Instances go in through the fixture, and the card's text comes back as one sorted line
 * per distinct name and version. The tests also cover what is left out, what stands in for a null,
 * and how an empty list differs from a failed query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_sources.h"
#include "views/buttons.h"
#include "views/present.h"
#include "views/views.h"

using sysinfo::Value;

namespace {

struct Drivers : fake::Machine {
    // Takes raw values so that a test can pass a null name or version, which the overload for
    // literals below cannot express: it wraps both arguments as text, and an empty literal stays
    // an empty text.
    void add(Value name, Value version) {
        w.add("Win32_PnPSignedDriver", {{"DeviceName", name}, {"DriverVersion", version}});
    }
    void add(const char* name, const char* version) { add(fake::text(name), fake::text(version)); }
    // Presents the view anew on each call, so drivers added between two calls show in the second
    // one.
    views::Card card() { return views::present(views::DRIVER_VIEW, sources()).cards.at(0); }
};

}  // namespace

TEST(DriverView, CardAndButtons) {
    Drivers m;
    m.add("PCI Express Root Port", "10.0.22621.1");
    const views::View view = views::present(views::DRIVER_VIEW, m.sources());
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, "Driver Information");
    EXPECT_EQ(view.cards[0].status, "");
    EXPECT_EQ(view.cards[0].content, "• PCI Express Root Port v10.0.22621.1");
    ASSERT_TRUE(view.actions);
    EXPECT_EQ(view.actions->margin_x, 5);
    ASSERT_EQ(view.actions->buttons.size(), 2u);
    EXPECT_STREQ(view.actions->buttons[0].text.c_str(), views::button_texts().drivers_left);
    EXPECT_EQ(view.actions->buttons[0].side, views::Side::Left);
    EXPECT_EQ(view.actions->buttons[0].launch.kind, views::Launch::Kind::SettingsPage);
    EXPECT_EQ(view.actions->buttons[0].launch.target, "ms-settings:appsfeatures");
    EXPECT_STREQ(view.actions->buttons[1].text.c_str(), views::button_texts().drivers_right);
    EXPECT_EQ(view.actions->buttons[1].side, views::Side::Right);
    EXPECT_EQ(view.actions->buttons[1].launch.kind, views::Launch::Kind::SettingsPage);
    EXPECT_EQ(view.actions->buttons[1].launch.target, "ms-settings:windowsupdate");
    EXPECT_EQ(m.w.queries.at(0).properties,
              (std::vector<std::string>{"DeviceName", "DriverVersion"}));
}

// The comparison runs over the finished line, not over the name and then the version. "Audio
// Device v2.0" comes before "Audio v2.0" because 'D' is below 'v', and "Disk v10.0" before "Disk
// v9.0" because '1' is below '9'. Capitals sort before small letters, so Zebra precedes audio
// codec.
TEST(DriverView, DistinctLinesSortedByCodePointOverWholeLines) {
    Drivers m;
    m.add("USB", "1.0");
    m.add("Audio", "2.0");
    m.add("USB 3.0", "1.0");
    m.add("audio codec", "1.0");
    m.add("Audio Device", "2.0");
    m.add("Disk", "9.0");
    m.add("Disk", "10.0");
    m.add("Audio", "2.0");  // same name and version: one line
    m.add("Audio", "2.0");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the 'c' of "cran" would become part of the escape.
    m.add(
        "\xc3\x89"
        "cran",
        "1.0");  // É sorts after every ASCII letter
    m.add("Zebra", "1.0");
    m.add("3Com", "1.0");
    EXPECT_EQ(m.card().content,
              "• 3Com v1.0\n"
              "• Audio Device v2.0\n"
              "• Audio v2.0\n"
              "• Disk v10.0\n"
              "• Disk v9.0\n"
              "• USB 3.0 v1.0\n"
              "• USB v1.0\n"
              "• Zebra v1.0\n"
              "• audio codec v1.0\n"
              "• \xc3\x89"
              "cran v1.0");
}

TEST(DriverView, NullsAndEmptyNames) {
    Drivers m;
    m.add(Value{}, fake::text("1.0"));
    m.add(fake::text(""), fake::text("1.0"));
    m.add(fake::text("Unversioned"), Value{});
    m.add(fake::text(" "), fake::text("1.0"));  // a blank is a name
    // Null and empty names are dropped, while a null version is written as None. The blank name
    // gives three spaces in a row: the one after the bullet, the name itself and the one before
    // the 'v'.
    EXPECT_EQ(m.card().content, "•   v1.0\n• Unversioned vNone");
}

TEST(DriverView, NoDriversAndFailedQuery) {
    Drivers m;
    EXPECT_EQ(m.card().content, "No drivers detected.");
    // A driver without a name yields no line, so the card reads the same as with no drivers.
    m.add(Value{}, fake::text("1.0"));
    EXPECT_EQ(m.card().content, "No drivers detected.");
    EXPECT_EQ(m.card().status, "");

    // A failed query differs from an empty list: the card keeps its title, but its status becomes
    // ERROR and its content carries the message that names the class.
    m.w.fail_class("Win32_PnPSignedDriver");
    const views::View view = views::present(views::DRIVER_VIEW, m.sources());
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, "Driver Information");
    EXPECT_EQ(view.cards[0].status, "ERROR");
    EXPECT_FALSE(views::is_good_status(view.cards[0].status));
    EXPECT_NE(view.cards[0].content.find("Query of Win32_PnPSignedDriver failed"),
              std::string::npos);
    EXPECT_TRUE(view.actions);  // the buttons still work without the list
}

TEST(DriverView, ManyDriversWithDuplicates) {
    Drivers m;
    for (int i = 0; i < 5000; ++i)
        m.add(fake::text(("Device " + std::to_string(i % 2500)).c_str()), fake::text("1.0"));
    const std::string content = m.card().content;
    // The 5000 instances repeat 2500 names, and 2500 lines have 2499 line breaks because the last
    // one ends without any.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 2499);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // "Device 1 v1.0" precedes "Device 10 v1.0" because a space is below '0'.
    EXPECT_EQ(content.rfind("• Device 0 v1.0\n• Device 1 v1.0\n• Device 10 v1.0\n", 0), 0u);
}
