// The Linux OS facts: total memory, identity, and the host's IPv4 address with its mend for
// host names that resolve to loopback only.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include <stdexcept>

#include "reader_test.h"
#include "sysinfo/linux/os_facts_linux.h"
#include "sysinfo/linux/os_release.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/present.h"
#include "views/views.h"

namespace {

using lnxtest::ScratchTree;
namespace lnx = sysinfo::lnx;

constexpr std::uint64_t GiB = 1ull << 30;

TEST(OsFacts, MemoryFromOnlineBlocksElseMemTotal) {
    // 128 online blocks of 128 MiB and one offline one (the zones vouch for all but two).
    EXPECT_EQ(lnx::total_memory_at(lnxtest::fixture("laptop")), 16 * GiB);
    // No memory blocks: MemTotal, which is in kB.
    EXPECT_EQ(lnx::total_memory_at(lnxtest::fixture("desktop")), 32766948ull * 1024);
    EXPECT_EQ(lnx::total_memory_at(lnxtest::fixture("empty")), 4028596ull * 1024);
}

TEST(OsFacts, MemoryBlocksThatCannotBeUsedFallBackToMemTotal) {
    struct Case {
        const char* name;
        const char* block_size;  // nullptr: no file
        const char* online;      // memory0/online
        const char* state;       // memory0/state
        std::uint64_t expected;
    };
    const std::uint64_t mem_total = 2000000ull * 1024;
    const Case cases[] = {
        {"online file", "8000000", "1", nullptr, 128ull << 20},
        {"state only", "0x8000000", nullptr, "online", 128ull << 20},
        {"offline", "8000000", "0", "offline", mem_total},
        {"junk block size", "zzz", "1", "online", mem_total},
        {"zero block size", "0", "1", "online", mem_total},
        {"no block size", nullptr, "1", "online", mem_total},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchTree tree;
        tree.write("/proc/meminfo", "MemTotal:        2000000 kB\nMemFree: 1 kB\n");
        if (c.block_size)
            tree.write("/sys/devices/system/memory/block_size_bytes",
                       std::string(c.block_size) + "\n");
        if (c.online)
            tree.write("/sys/devices/system/memory/memory0/online", std::string(c.online) + "\n");
        if (c.state)
            tree.write("/sys/devices/system/memory/memory0/state", std::string(c.state) + "\n");
        EXPECT_EQ(lnx::total_memory_at(tree.root()), c.expected);
    }
}

// The zones tell most blocks' state from one file; a block they cannot vouch for is asked. A
// block's online file left out below reads as offline when asked, so a case whose total counts
// it shows that the zones answered for it.
TEST(OsFacts, MemoryBlocksTheZonesVouchForAreOnlineWithoutAskingEach) {
    constexpr std::uint64_t BLOCK = 128ull << 20;  // 32768 pages of 4 KiB
    struct Case {
        const char* name;
        const char* zoneinfo;  // nullptr: no file
        const char* online;    // memory0..3/online, '-' for no file
        std::uint64_t expected_blocks;
    };
    const Case cases[] = {
        {"zones hold every block but for holes",
         "Node 0, zone DMA32\n  spanned  131072\n  present  130000\n  start_pfn: 0\n", "----", 4},
        {"two zones together, none clean alone",
         "Node 0, zone DMA\n  spanned 70000\n  present 30000\n  start_pfn: 0\n"
         "Node 0, zone Normal\n  spanned 90000\n  present 101000\n  start_pfn: 70000\n",
         "----", 4},
        {"an offline block at the top shrank the span",
         "Node 0, zone Normal\n  spanned  98304\n  present  98304\n  start_pfn: 0\n", "---0", 3},
        {"an offline block inside the span: each is asked",
         "Node 0, zone Normal\n  spanned  131072\n  present  98304\n  start_pfn: 0\n", "1101", 3},
        {"a zone lacking a whole block vouches for none",
         "Node 0, zone Normal\n  spanned  131072\n  present  98304\n  start_pfn: 0\n", "-111", 3},
        {"zones holding more than the blocks are not believed",
         "Node 0, zone Normal\n  spanned  300000\n  present  200000\n  start_pfn: 0\n", "1-11", 3},
        {"no start of the zone: only the total can tell",
         "Node 0, zone Normal\n  spanned  98304\n  present  98304\n", "1110", 3},
        {"junk numbers", "Node 0, zone Normal\n  spanned  12x\n  present  -5\n  start_pfn: 0\n",
         "1-11", 3},
        {"no zoneinfo", nullptr, "11-1", 3},
    };
    ASSERT_EQ(::sysconf(_SC_PAGESIZE), 4096) << "the cases count 4 KiB pages";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchTree tree;
        tree.write("/proc/meminfo", "MemTotal:        2000000 kB\n");
        tree.write("/sys/devices/system/memory/block_size_bytes", "8000000\n");
        if (c.zoneinfo) tree.write("/proc/zoneinfo", c.zoneinfo);
        for (int i = 0; i < 4; ++i) {
            const std::string block = "/sys/devices/system/memory/memory" + std::to_string(i);
            tree.mkdir(block);
            if (c.online[i] != '-')
                tree.write(block + "/online", std::string(1, c.online[i]) + "\n");
        }
        EXPECT_EQ(lnx::total_memory_at(tree.root()), c.expected_blocks * BLOCK);
    }
}

// Figures that do not fit in 64 bits must not wrap to a small or zero total: blocks that
// overflow count as unusable, and a MemTotal that overflows is no total.
TEST(OsFacts, MemoryTotalsThatWouldWrapAreNoTotals) {
    struct Case {
        const char* name;
        const char* block_size;  // nullptr: no memory blocks
        int online_blocks;
        const char* mem_total_kb;
        std::optional<std::uint64_t> expected;
    };
    const std::uint64_t fallback = 2000000ull * 1024;
    const Case cases[] = {
        {"2 blocks of 2^63 bytes make 2^64", "8000000000000000", 2, "2000000", fallback},
        {"3 blocks of 2^63 bytes", "8000000000000000", 3, "2000000", fallback},
        {"blocks that fit exactly", "8000000000000000", 1, "2000000", 1ull << 63},
        {"MemTotal of 2^54 kB is 2^64 bytes", nullptr, 0, "18014398509481984", std::nullopt},
        {"MemTotal just below", nullptr, 0, "18014398509481983", UINT64_MAX - 1023},
        {"MemTotal of 2^64-1 kB", nullptr, 0, "18446744073709551615", std::nullopt},
        {"MemTotal of 25 digits", nullptr, 0, "1234567890123456789012345", std::nullopt},
        {"both too large", "8000000000000000", 2, "18446744073709551615", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchTree tree;
        tree.write("/proc/meminfo", std::string("MemTotal:  ") + c.mem_total_kb + " kB\n");
        if (c.block_size)
            tree.write("/sys/devices/system/memory/block_size_bytes",
                       std::string(c.block_size) + "\n");
        for (int i = 0; i < c.online_blocks; ++i)
            tree.write("/sys/devices/system/memory/memory" + std::to_string(i) + "/online", "1\n");
        EXPECT_EQ(lnx::total_memory_at(tree.root()), c.expected);
    }
}

TEST(OsFacts, MemoryTotalThatDoesNotFitReadsNotAvailableInTheReport) {
    ScratchTree tree;
    tree.write("/proc/meminfo", "MemTotal: 18446744073709551615 kB\n");
    auto w = lnx::connect_at("root\\cimv2", tree.root());
    auto os = lnx::os_facts_at({tree.root()});
    const std::string text = views::view_text(
        views::present(views::HARDWARE_VIEW, {w.get(), nullptr, nullptr, os.get()}));
    EXPECT_NE(text.find("Total RAM: N/A\n"), std::string::npos) << text;
}

TEST(OsFacts, NoMemoryFigureIsAReadableError) {
    ScratchTree tree;
    tree.write("/proc/meminfo", "MemFree: 12 kB\n");
    EXPECT_EQ(lnx::total_memory_at(tree.root()), std::nullopt);
    auto facts = lnx::os_facts_at({tree.root()});
    EXPECT_THROW(facts->total_physical_memory(), std::runtime_error);
}

TEST(OsFacts, IdentityFromOsReleaseAndKernelRelease) {
    auto laptop = lnx::os_identity_at(lnxtest::fixture("laptop"));
    EXPECT_EQ(laptop.name, "Debian GNU/Linux");
    EXPECT_EQ(laptop.release, "12");
    EXPECT_EQ(laptop.version, "6.1.0-18-amd64");
    auto desktop = lnx::os_identity_at(lnxtest::fixture("desktop"));
    EXPECT_EQ(desktop.name, "Ubuntu");
    EXPECT_EQ(desktop.release, "24.04");
    EXPECT_EQ(desktop.version, "6.8.0-31-generic");

    ScratchTree tree;  // nothing at all: a name still, the rest empty (a fixture has no uname)
    auto bare = lnx::os_identity_at(tree.root());
    EXPECT_EQ(bare.name, "Linux");
    EXPECT_EQ(bare.release, "");
    EXPECT_EQ(bare.version, "");

    tree.write("/usr/lib/os-release", "NAME=Arch Linux\nBUILD_ID=rolling\n");
    auto arch = lnx::os_identity_at(tree.root());
    EXPECT_EQ(arch.name, "Arch Linux");
    EXPECT_EQ(arch.release, "rolling");
}

TEST(OsFacts, OsReleaseQuotingAndJunk) {
    auto values = lnx::parse_os_release(
        "# comment\n"
        "NAME=\"Debian GNU/Linux\"\n"
        "VERSION_ID='12'\n"
        "PRETTY_NAME=\"say \\\"hi\\\" \\\\ there\"\n"
        "  ID=debian  \n"
        "junk line\n"
        "BAD KEY=1\n"
        "=novalue\n"
        "EMPTY=\n"
        "HALF=\"open\n");
    EXPECT_EQ(values["NAME"], "Debian GNU/Linux");
    EXPECT_EQ(values["VERSION_ID"], "12");
    EXPECT_EQ(values["PRETTY_NAME"], "say \"hi\" \\ there");
    EXPECT_EQ(values["ID"], "debian");
    EXPECT_EQ(values["EMPTY"], "");
    EXPECT_EQ(values["HALF"], "\"open");
    EXPECT_EQ(values.count("BAD KEY"), 0u);
    EXPECT_EQ(values.count(""), 0u);
}

// The laptop's interfaces as the address source would give them.
lnx::InterfaceAddresses laptop_addresses() {
    return {{"lo", AF_INET, "127.0.0.1", 8},
            {"wlp0s20f3", AF_INET, "192.168.1.57", 24},
            {"enp0s31f6", AF_INET6, "2001:db8:1::23", 64},
            {"enp0s31f6", AF_INET, "192.168.1.23", 24}};
}

std::unique_ptr<sysinfo::OsFacts> facts_resolving(const lnx::Root& root,
                                                  std::vector<std::string> result,
                                                  int* address_reads = nullptr) {
    lnx::OsFactSources sources{root};
    sources.resolve = [result](const std::string&) { return result; };
    sources.addresses = [address_reads] {
        if (address_reads) ++*address_reads;
        return laptop_addresses();
    };
    return lnx::os_facts_at(sources);
}

TEST(OsFacts, HostAddressMendsLoopbackWithTheDefaultRouteInterface) {
    auto laptop = lnxtest::fixture("laptop");
    struct Case {
        const char* name;
        std::vector<std::string> resolved;
        const char* expected;
    };
    const Case cases[] = {
        // Debian's /etc/hosts: the host name is 127.0.1.1; enp0s31f6 has the lower-metric route.
        {"loopback only", {"127.0.1.1"}, "192.168.1.23"},
        {"a real address first", {"10.1.2.3", "127.0.1.1"}, "10.1.2.3"},
        {"a real address after loopback", {"127.0.1.1", "10.1.2.3"}, "10.1.2.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(facts_resolving(laptop, c.resolved)->host_ipv4("x1"), c.expected);
    }

    // No default route (the empty tree): the loopback address is the answer.
    EXPECT_EQ(facts_resolving(lnxtest::fixture("empty"), {"127.0.1.1"})->host_ipv4("x1"),
              "127.0.1.1");
    // The default route's interface has no IPv4 address: loopback again.
    ScratchTree tree("laptop");
    tree.write("/proc/net/route",
               "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n"
               "wwan0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
    EXPECT_EQ(facts_resolving(tree.root(), {"127.0.1.1"})->host_ipv4("x1"), "127.0.1.1");
}

TEST(OsFacts, InterfacesAreReadOnlyForTheMend) {
    int reads = 0;
    facts_resolving(lnxtest::fixture("laptop"), {"10.1.2.3"}, &reads)->host_ipv4("x1");
    EXPECT_EQ(reads, 0);
    facts_resolving(lnxtest::fixture("laptop"), {"127.0.1.1"}, &reads)->host_ipv4("x1");
    EXPECT_EQ(reads, 1);
}

TEST(OsFacts, ResolutionFailuresAreReadableErrors) {
    EXPECT_THROW(facts_resolving(lnxtest::fixture("laptop"), {})->host_ipv4("x1"),
                 std::runtime_error);
    lnx::OsFactSources sources{lnxtest::fixture("laptop")};
    sources.resolve = [](const std::string& host) -> std::vector<std::string> {
        throw std::runtime_error("The host name " + host + " cannot be resolved");
    };
    try {
        lnx::os_facts_at(sources)->host_ipv4("nowhere");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos);
    }
    // The live resolver, on a name that is malformed rather than unknown (no DNS query).
    EXPECT_THROW(lnx::resolve_ipv4(""), std::runtime_error);
}

TEST(OsFacts, LiveMachine) {
    auto facts = sysinfo::live_os_facts();
    EXPECT_GT(facts->total_physical_memory(), 64ull << 20);
    EXPECT_FALSE(facts->host_name().empty());
    auto identity = facts->os_identity();
    EXPECT_FALSE(identity.name.empty());
    EXPECT_FALSE(identity.version.empty());
    // A numeric loopback name resolves without /etc/hosts (minimal containers have none) and
    // without asking any name server, and it runs the mend against the live routes and
    // addresses.
    auto loopback = lnx::resolve_ipv4("127.0.0.1");
    ASSERT_FALSE(loopback.empty());
    EXPECT_EQ(loopback.front(), "127.0.0.1");
    in_addr parsed{};
    EXPECT_EQ(::inet_pton(AF_INET, facts->host_ipv4("127.0.0.1").c_str(), &parsed), 1);
}

}  // namespace
