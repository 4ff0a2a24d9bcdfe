// Cases of the shared rules that the view texts cannot show: the report's summary reads the
// parts (bytes, name and version) the texts put together.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_sources.h"
#include "sysinfo/read_scope.h"
#include "views/driver_rules.h"
#include "views/hardware_rules.h"
#include "views/text.h"

using fake::number;
using fake::text;
using sysinfo::Instance;
using sysinfo::Value;

TEST(ViewRules, AdapterMemoryAtTheEdgesOfTheSigned32BitReading) {
    struct Case {
        Value ram;
        bool shared;
        std::optional<std::uint64_t> bytes;
    } cases[] = {
        {number(INT32_MIN), false, std::uint64_t{1} << 31},          // 2 GiB handed over signed
        {number(-1), false, 0xFFFFFFFFu},                            // the largest uint32
        {number(std::int64_t{INT32_MIN} - 1), false, std::nullopt},  // no uint32 reads so
        {text("0"), true, std::nullopt},
        {Value{}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const views::AdapterMemory memory = views::adapter_memory(c.ram);
        EXPECT_EQ(memory.shared, c.shared) << sysinfo::describe(c.ram);
        EXPECT_EQ(memory.bytes, c.bytes) << sysinfo::describe(c.ram);
    }
}

// "a v1" + "2" and "a" + "1 v2" make the same line: the one kept must not depend on the order
// the provider listed them in, or two runs over one machine give different JSON.
TEST(ViewRules, DriversWithTheSameLineKeepOneWhateverTheOrder) {
    const Instance first{{"DeviceName", text("a v1")}, {"DriverVersion", text("2")}};
    const Instance second{{"DeviceName", text("a")}, {"DriverVersion", text("1 v2")}};
    for (const auto& rows :
         {sysinfo::Instances{first, second}, sysinfo::Instances{second, first}}) {
        const auto drivers = views::signed_drivers(rows);
        ASSERT_EQ(drivers.size(), 1u);
        EXPECT_EQ(drivers[0].line(), "a v1 v2");
        EXPECT_EQ(drivers[0].name(), "a");
        EXPECT_EQ(drivers[0].version(), "1 v2");
    }
}

// A live name with a broken byte is listed as its recording lists it: mended first, then
// sorted and made unique, so the live machine, its replay and the summary of both agree.
TEST(ViewRules, DriversAreMendedBeforeTheyAreSortedAndMadeUnique) {
    const std::string R = "\xEF\xBF\xBD";  // U+FFFD
    const auto row = [](std::string name, std::string version = "1") {
        return Instance{{"DeviceName", Value(std::move(name))},
                        {"DriverVersion", Value(std::move(version))}};
    };
    const std::string mouse = "Mouse\xF0\x9F\x90\xAD";  // a character after U+FFFD
    const sysinfo::Instances live{row("Mouse\xff"), row(mouse), row("Mouse\xfe"), row("Mouse" + R),
                                  row("Mouse\xc3")};
    sysinfo::Instances replayed;  // as the recording holds them
    for (const auto& r : live)
        replayed.push_back(row(views::valid_utf8(std::get<std::string>(r.get("DeviceName")))));
    for (const auto& rows : {live, replayed}) {
        const auto drivers = views::signed_drivers(rows);
        ASSERT_EQ(drivers.size(), 2u);
        EXPECT_EQ(drivers[0].line(), "Mouse" + R + " v1");
        EXPECT_EQ(drivers[0].name(), "Mouse" + R);
        EXPECT_EQ(drivers[1].line(), mouse + " v1");
    }
    // The line is as shown; the name and version keep what a recording keeps.
    const auto planted =
        views::signed_drivers(sysinfo::Instances{row("a\nb\xff", "2\xe2\x80\xae")});
    ASSERT_EQ(planted.size(), 1u);
    EXPECT_EQ(planted[0].line(), "a" + R + "b" + R + " v2" + R);
    EXPECT_EQ(planted[0].name(), "a\nb" + R);
    EXPECT_EQ(planted[0].version(), "2\xe2\x80\xae");
    // One part changed for the line, the other not: each keeps its own text.
    struct Case {
        std::string name, version, line;
    } one_changed[] = {{"a", "2\r\n", "a v2"}, {"b\r\n", "3", "b v3"}, {"c", "", "c v"}};
    for (const auto& c : one_changed) {
        const auto drivers = views::signed_drivers(sysinfo::Instances{row(c.name, c.version)});
        ASSERT_EQ(drivers.size(), 1u) << c.line;
        EXPECT_EQ(drivers[0].line(), c.line);
        EXPECT_EQ(drivers[0].name(), c.name);
        EXPECT_EQ(drivers[0].version(), c.version);
    }
    // A name that is only line breaks is no name, as in the view.
    EXPECT_TRUE(views::signed_drivers(sysinfo::Instances{row("\r\n")}).empty());
}

// Within one reading, rows that share their instances share one list (the summary of a
// recording and its driver view); rows that differ in any instance, or a reading of its own,
// get their own list.
TEST(ViewRules, SignedDriversAreSharedOnlyForTheSameRowsWithinAReading) {
    const Instance a{{"DeviceName", text("a")}, {"DriverVersion", text("1")}};
    const Instance b{{"DeviceName", text("b")}, {"DriverVersion", text("2")}};
    const sysinfo::Instances rows{a, b};
    const auto outside = views::shared_signed_drivers(rows);
    EXPECT_NE(outside, views::shared_signed_drivers(rows));
    views::SharedDrivers first;
    {
        const sysinfo::ReadScope reading;
        first = views::shared_signed_drivers(rows);
        const sysinfo::Instances copy = rows;  // the same bodies, as a replay hands them out
        EXPECT_EQ(views::shared_signed_drivers(copy), first);
        sysinfo::Instances changed = rows;
        changed[1].set("DriverVersion", text("3"));
        const auto other = views::shared_signed_drivers(changed);
        ASSERT_EQ(other->size(), 2u);
        EXPECT_EQ((*other)[1].line(), "b v3");
        EXPECT_EQ(views::shared_signed_drivers(sysinfo::Instances{a})->size(), 1u);
        EXPECT_EQ(views::shared_signed_drivers(rows), first);
    }
    const sysinfo::ReadScope next;
    EXPECT_NE(views::shared_signed_drivers(rows), first);
    EXPECT_EQ((*first)[1].line(), "b v2");
}
