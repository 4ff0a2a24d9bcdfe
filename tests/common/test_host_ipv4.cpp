// The host's IPv4 rule, the same on every platform: the first answer that is not loopback,
// the default route's address where every answer is loopback, else the first answer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sysinfo/host_ipv4.h"

namespace {

TEST(HostIpv4, ChoosesTheFirstRealAnswerElseTheRoutedAddress) {
    struct Case {
        const char* name;
        std::vector<std::string> resolved;
        std::string routed;  // the default route's interface address, "" for none
        std::string expected;
        bool asks_route;  // the interfaces are looked at only to mend an all-loopback answer
    };
    const Case cases[] = {
        {"one real answer", {"192.168.1.20"}, "10.0.0.5", "192.168.1.20", false},
        {"loopback before the real one",
         {"127.0.1.1", "192.168.1.20"},
         "10.0.0.5",
         "192.168.1.20",
         false},
        {"real before loopback", {"192.168.1.20", "127.0.1.1"}, "10.0.0.5", "192.168.1.20", false},
        {"two real: the resolver's order", {"10.1.2.3", "192.168.1.20"}, "", "10.1.2.3", false},
        {"loopback only: the routed one", {"127.0.1.1"}, "10.0.0.5", "10.0.0.5", true},
        {"all loopback, several", {"127.0.1.1", "127.0.0.1"}, "10.0.0.5", "10.0.0.5", true},
        {"loopback and no route", {"127.0.1.1", "127.0.0.1"}, "", "127.0.1.1", true},
        {"128.x is no loopback", {"127.0.0.1", "128.0.0.1"}, "10.0.0.5", "128.0.0.1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const auto routed = [&] { return ++asked, c.routed; };
        EXPECT_EQ(sysinfo::choose_host_ipv4("x1", c.resolved, routed), c.expected);
        EXPECT_EQ(asked, c.asks_route ? 1 : 0);
    }
}

TEST(HostIpv4, NoAnswerIsAnErrorNamingTheHost) {
    try {
        sysinfo::choose_host_ipv4("x1", {}, [] { return std::string("10.0.0.5"); });
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("x1"), std::string::npos) << e.what();
    }
}

TEST(HostIpv4, LoopbackIsExactlyDottedQuadsIn127Slash8) {
    for (const char* yes : {"127.0.0.1", "127.0.1.1", "127.255.255.255"})
        EXPECT_TRUE(sysinfo::is_loopback_ipv4(yes)) << yes;
    for (const char* no : {"126.0.0.1", "128.0.0.1", "10.127.0.1", "127.0.0", "127.0.0.1.5",
                           "127..0.1", "127.0.0.256", "1270.0.0.1", "127.0.0.1 ", "", "::1"})
        EXPECT_FALSE(sysinfo::is_loopback_ipv4(no)) << no;
}

}  // namespace
