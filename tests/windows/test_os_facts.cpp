/*
 * Checks the naming of Windows releases against a fixed table, then the facts read from the
 * machine the tests run on. Live values differ between machines, so they are held to plausible
 * bounds, to each other, or to what the environment variables TOVARO_HOST_NAME and
 * TOVARO_HOST_IPV4 hand over. Where the machine cannot resolve its own name or the addresses are
 * not given, the rest of the address test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "sysinfo/os_facts.h"
#include "sysinfo/windows/os_facts_windows.h"

using namespace sysinfo;

TEST(WindowsRelease, FromVersionNumbers) {
    struct Case {
        unsigned major, minor, build;
        const char* expected;
    };
    // Windows 10 and 11 both report 10.0, so the build decides: 21999 is still 10, 22000 is 11. A
    // major number outside the known ones is given as it is, as with 12.
    const Case cases[] = {
        {10, 0, 22631, "11"}, {10, 0, 22000, "11"}, {10, 0, 21999, "10"}, {10, 0, 19045, "10"},
        {6, 3, 9600, "8.1"},  {6, 2, 9200, "8"},    {6, 1, 7601, "7"},    {6, 0, 6002, "Vista"},
        {5, 1, 2600, "XP"},   {12, 0, 1, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windows_release(c.major, c.minor, c.build), c.expected) << c.build;
}

TEST(LiveOsFacts, MemoryAndIdentity) {
    auto os = live_os_facts();
    std::uint64_t memory = os->total_physical_memory();
    EXPECT_GE(memory, 256ull << 20);
    EXPECT_EQ(memory % 1024, 0u);
    OsIdentity id = os->os_identity();
    EXPECT_EQ(id.name, "Windows");
    EXPECT_FALSE(id.release.empty());
    // "major.minor.build"
    unsigned major = 0, minor = 0, build = 0;
    char dot1 = 0, dot2 = 0;
    std::istringstream in(id.version);
    in >> major >> dot1 >> minor >> dot2 >> build;
    // For 10.0.19045 the reads give 10, 0 and 19045 with a dot between each. eof() demands that
    // the build ends the text, so a fourth part would fail.
    EXPECT_TRUE(in.eof() && !in.fail() && dot1 == '.' && dot2 == '.') << id.version;
    EXPECT_EQ(id.release, windows_release(major, minor, build));
}

TEST(LiveOsFacts, HostNameAndItsIpv4) {
    auto os = live_os_facts();
    std::string host = os->host_name();
    ASSERT_FALSE(host.empty());
    if (const char* linux_host = std::getenv("TOVARO_HOST_NAME"); linux_host && *linux_host) {
        EXPECT_EQ(host, linux_host);
    }
    std::string ip;
    try {
        ip = os->host_ipv4(host);
    } catch (const std::runtime_error& e) {
        // Minimal containers have no /etc/hosts entry for their own name.
        GTEST_SKIP() << "this machine cannot resolve its own name: " << e.what();
    }
    const char* host_ips = std::getenv("TOVARO_HOST_IPV4");
    if (!host_ips || !*host_ips) GTEST_SKIP() << "the host's IPv4 addresses were not handed over";
    // Resolving may give loopback only (Wine does); the answer is then the routed address.
    std::istringstream in(host_ips);
    bool found = false;
    // Any one of the listed addresses will do, as a host may have several.
    for (std::string a; in >> a;) found = found || a == ip;
    EXPECT_TRUE(found) << ip << " is not one of the host's addresses: " << host_ips;
    const std::string routed = default_route_ipv4();
    ASSERT_FALSE(routed.empty()) << "the host has a default route";
    // A numeric loopback name needs neither /etc/hosts nor a name server.
    EXPECT_EQ(os->host_ipv4("127.0.0.1"), routed) << "a loopback answer gives the routed address";
}

TEST(LiveOsFacts, HostWithoutIpv4IsAReadableError) {
    auto os = live_os_facts();
    try {
        // An IPv6 literal has no IPv4 address and asks no name server.
        os->host_ipv4("::1");
        // FAIL() returns from the test without throwing, so the handler below does not catch it.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot resolve ::1"), std::string::npos) << e.what();
    }
}
