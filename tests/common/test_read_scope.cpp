// One view's reads: shared while a scope is open, afresh in the next one and without one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "sysinfo/read_scope.h"

namespace {

using sysinfo::ReadScope;

struct Counter {
    int reads = 0;
    int read() { return ++reads; }
};

TEST(ReadScope, SharesAReadWithinAScopeAndReadsAfreshOutsideAndInTheNext) {
    Counter c;
    const auto read = [&] { return ReadScope::shared<int>("pci", [&] { return c.read(); }); };
    EXPECT_EQ(read(), 1);  // no scope: every call reads
    EXPECT_EQ(read(), 2);
    {
        ReadScope view;
        EXPECT_EQ(read(), 3);
        EXPECT_EQ(read(), 3);  // the second class of the view gets the first one's read
        EXPECT_EQ(ReadScope::shared<int>("usb", [&] { return 100; }), 100);  // keys apart
    }
    EXPECT_EQ(read(), 4);  // the scope is over
    {
        ReadScope next_click;
        EXPECT_EQ(read(), 5);
        EXPECT_EQ(read(), 5);
    }
}

TEST(ReadScope, AnInnerScopeSharesTheOuterOnesReads) {
    Counter c;
    const auto read = [&] { return ReadScope::shared<int>("pci", [&] { return c.read(); }); };
    ReadScope outer;
    EXPECT_EQ(read(), 1);
    {
        ReadScope inner;
        EXPECT_EQ(read(), 1);
    }
    EXPECT_EQ(read(), 1);  // closing the inner one ends nothing
}

TEST(ReadScope, AFailedReadKeepsNothing) {
    ReadScope view;
    int calls = 0;
    const auto failing = [&]() -> std::string {
        if (++calls == 1) throw std::runtime_error("busy");
        return "read";
    };
    EXPECT_THROW(ReadScope::shared<std::string>("dmi", failing), std::runtime_error);
    EXPECT_EQ(ReadScope::shared<std::string>("dmi", failing), "read");
    EXPECT_EQ(ReadScope::shared<std::string>("dmi", failing), "read");
    EXPECT_EQ(calls, 2);
}

}  // namespace
