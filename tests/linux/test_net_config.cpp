// Win32_NetworkAdapterConfiguration composed from the interface files, given addresses, the
// route tables and the resolver configuration.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <algorithm>

#include "reader_test.h"
#include "sysinfo/linux/addresses.h"
#include "sysinfo/linux/readers.h"
#include "sysinfo/linux/resolv.h"
#include "sysinfo/linux/routes.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/present.h"
#include "views/views.h"

namespace {

using lnxtest::number_of;
using lnxtest::ScratchTree;
using lnxtest::text_of;
using lnxtest::texts_of;
using sysinfo::Texts;
namespace lnx = sysinfo::lnx;

// The laptop's addresses, IPv6 listed first to show that IPv4 still comes first.
const lnx::InterfaceAddresses LAPTOP = {
    {"lo", AF_INET, "127.0.0.1", 8},
    {"lo", AF_INET6, "::1", 128},
    {"enp0s31f6", AF_INET6, "2001:db8:1::23", 64},
    {"enp0s31f6", AF_INET6, "fe80::8e8c:aaff:fe3e:215f%enp0s31f6", 64},
    {"enp0s31f6", AF_INET, "192.168.1.23", 24},
    {"wlp0s20f3", AF_INET, "192.168.1.57", 24},
    {"wlp0s20f3", AF_INET, "10.8.0.2", 20},
    {"docker0", AF_INET, "172.17.0.1", 16},
};

// Returns a reference into the given list, so the list must outlive it. A missing index throws,
// which fails the test with a message and spares each caller a null check.
const sysinfo::Instance& by_index(const sysinfo::Instances& all, std::uint64_t index) {
    for (const auto& c : all)
        if (number_of(c.get("InterfaceIndex")) == index) return c;
    throw std::runtime_error("no configuration with index " + std::to_string(index));
}

// Follows four kinds of interface through one read: wired with both address families, Wi-Fi with
// two IPv4 addresses, a bridge without a default route and a veth without any address.
TEST(NetworkConfiguration, LaptopAddressesMasksGatewaysAndDns) {
    auto configs = lnx::read_network_configurations(lnxtest::fixture("laptop"), LAPTOP);
    ASSERT_EQ(configs.size(), 4u);  // one per adapter, loopback left out

    const auto& wired = by_index(configs, 2);
    EXPECT_EQ(wired.get("IPEnabled"), sysinfo::Value(true));
    EXPECT_EQ(text_of(wired.get("MACAddress")), "8C:8C:AA:3E:21:5F");
    // LAPTOP lists the wired port's IPv6 addresses first, but IPv4 has to lead the result. The
    // zone after the percent sign is cut off.
    EXPECT_EQ(texts_of(wired.get("IPAddress")),
              (Texts{"192.168.1.23", "2001:db8:1::23", "fe80::8e8c:aaff:fe3e:215f"}));
    // Entry n belongs to entry n of IPAddress, so both lists must keep the same order. IPv4 gets a
    // dotted mask, IPv6 its bare prefix length.
    EXPECT_EQ(texts_of(wired.get("IPSubnet")), (Texts{"255.255.255.0", "64", "64"}));
    EXPECT_EQ(texts_of(wired.get("DefaultIPGateway")), (Texts{"192.168.1.1", "fe80::1"}));
    // resolv.conf names only the systemd-resolved stub: the upstream servers are shown.
    EXPECT_EQ(texts_of(wired.get("DNSServerSearchOrder")), (Texts{"192.168.1.1", "fe80::1"}));

    const auto& wifi = by_index(configs, 3);
    EXPECT_EQ(texts_of(wifi.get("IPAddress")), (Texts{"192.168.1.57", "10.8.0.2"}));
    // A prefix of 20 fills two octets and leaves 4 bits for the third: binary 11110000 is 240,
    // hence 255.255.240.0.
    EXPECT_EQ(texts_of(wifi.get("IPSubnet")), (Texts{"255.255.255.0", "255.255.240.0"}));
    EXPECT_EQ(texts_of(wifi.get("DefaultIPGateway")), (Texts{"192.168.1.1"}));

    // The container bridge has an address but leads nowhere: no gateway, no DNS of its own.
    const auto& bridge = by_index(configs, 4);
    EXPECT_EQ(bridge.get("IPEnabled"), sysinfo::Value(true));
    EXPECT_EQ(texts_of(bridge.get("IPSubnet")), (Texts{"255.255.0.0"}));
    EXPECT_TRUE(sysinfo::is_null(bridge.get("DefaultIPGateway")));
    EXPECT_TRUE(sysinfo::is_null(bridge.get("DNSServerSearchOrder")));

    // The veth has no address: not IP-enabled, and no IP settings at all.
    const auto& veth = by_index(configs, 6);
    // IPEnabled is a definite false, not null, so that a filter on it can match either way.
    EXPECT_EQ(veth.get("IPEnabled"), sysinfo::Value(false));
    EXPECT_TRUE(sysinfo::is_null(veth.get("IPAddress")));
}

TEST(NetworkConfiguration, LabelledAliasAddressesBelongToTheirInterface) {
    // getifaddrs reports an ifupdown alias by its label; the address is still the port's.
    auto configs = lnx::read_network_configurations(
        lnxtest::fixture("laptop"), {{"enp0s31f6", AF_INET, "192.168.1.23", 24},
                                     {"enp0s31f6:1", AF_INET, "10.1.2.3", 8},
                                     {"enp0s31f6", AF_INET6, "2001:db8:1::23", 64}});
    // The label enp0s31f6:1 is matched by the part before the colon. Its address joins the IPv4
    // group in the order given, ahead of the IPv6 address.
    const auto& wired = by_index(configs, 2);
    EXPECT_EQ(texts_of(wired.get("IPAddress")),
              (Texts{"192.168.1.23", "10.1.2.3", "2001:db8:1::23"}));
    EXPECT_EQ(texts_of(wired.get("IPSubnet")), (Texts{"255.255.255.0", "255.0.0.0", "64"}));
}

TEST(NetworkConfiguration, AnInterfaceThatIsDownIsNotIpEnabled) {
    ScratchTree tree("laptop");
    // Clears the up bit (0x1003 would be up) while LAPTOP still holds addresses for the port:
    // having an address is not enough to be IP-enabled.
    tree.write("/sys/devices/pci0000:00/0000:00:1f.6/net/enp0s31f6/flags", "0x1002\n");
    auto configs = lnx::read_network_configurations(tree.root(), LAPTOP);
    EXPECT_EQ(by_index(configs, 2).get("IPEnabled"), sysinfo::Value(false));
    // The Wi-Fi port is unchanged, which shows that the flag affects only its own interface.
    EXPECT_EQ(by_index(configs, 3).get("IPEnabled"), sysinfo::Value(true));
}

TEST(NetworkConfiguration, WithoutDefaultRouteEveryEnabledInterfaceShowsTheDns) {
    ScratchTree tree("desktop");
    // Only the header line is left, so the table holds no routes at all.
    tree.write("/proc/net/route",
               "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n");
    auto configs =
        lnx::read_network_configurations(tree.root(), {{"enp5s0", AF_INET, "10.0.0.5", 8}});
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_TRUE(sysinfo::is_null(configs[0].get("DefaultIPGateway")));
    // With a default route the servers appear only on interfaces that have a gateway, as the
    // laptop's bridge shows. Without one there is no interface to tie them to, so they are listed
    // here rather than lost.
    EXPECT_EQ(texts_of(configs[0].get("DNSServerSearchOrder")),
              (Texts{"192.168.0.1", "2001:4860:4860::8888"}));
    EXPECT_EQ(texts_of(configs[0].get("IPSubnet")), (Texts{"255.0.0.0"}));
}

// The network view, fed by a connection whose configurations carry the laptop's addresses.
class LaptopWithAddresses final : public sysinfo::Connection {
  public:
    // Answers the configuration class itself and passes every other class on to the real fixture
    // connection. The properties argument is not used for the own answer: the instances carry all
    // their values.
    sysinfo::Instances instances(std::string_view class_name,
                                 const std::vector<std::string>& properties,
                                 const std::optional<sysinfo::Filter>& filter) override {
        if (class_name != "Win32_NetworkAdapterConfiguration")
            return inner_->instances(class_name, properties, filter);
        auto all = lnx::read_network_configurations(lnxtest::fixture("laptop"), LAPTOP);
        // The reader knows no filters, so matching is done here. With IPEnabled equal to true, the
        // veth is dropped and three of the four configurations stay.
        if (filter)
            std::erase_if(all, [&](const auto& i) {
                return !sysinfo::values_equal(i.get(filter->property), filter->value);
            });
        return all;
    }

  private:
    // Opened on the same fixture as the configurations above, so both sources describe one machine
    // and their interface indexes agree.
    std::unique_ptr<sysinfo::Connection> inner_ =
        lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, lnxtest::fixture("laptop"));
};

// Constant answers in place of the host's own, so the view's text does not depend on the machine
// that runs the test. host_ipv4 ignores its argument.
class FixedHost final : public sysinfo::OsFacts {
  public:
    std::uint64_t total_physical_memory() override { return 0; }
    sysinfo::OsIdentity os_identity() override { return {}; }
    std::string host_name() override { return "x1"; }
    std::string host_ipv4(const std::string&) override { return "192.168.1.23"; }
};

TEST(NetworkConfiguration, NetworkViewShowsOneCardPerEnabledInterface) {
    LaptopWithAddresses w;
    FixedHost os;
    auto view = views::present(views::NETWORK_VIEW, {&w, nullptr, nullptr, &os});
    // One leading card plus one each for enp0s31f6, wlp0s20f3 and docker0. The veth is not
    // IP-enabled and gets none.
    ASSERT_EQ(view.cards.size(), 4u);
    EXPECT_EQ(view.cards[1].title, "Interface: enp0s31f6");
    EXPECT_EQ(view.cards[1].status, "Connected");
    // The whole text is compared, so the order of the lines and the comma between list entries are
    // part of what is checked.
    EXPECT_EQ(view.cards[1].content,
              "MAC: 8C:8C:AA:3E:21:5F\n"
              "IP: 192.168.1.23, 2001:db8:1::23, fe80::8e8c:aaff:fe3e:215f\n"
              "Subnet: 255.255.255.0, 64, 64\n"
              "Gateway: 192.168.1.1, fe80::1\n"
              "DNS: 192.168.1.1, fe80::1");
    EXPECT_EQ(view.cards[2].title, "Interface: wlp0s20f3");
    EXPECT_EQ(view.cards[3].title, "Interface: docker0");
    // The bridge's null gateway and null DNS list must be shown as the word None.
    EXPECT_NE(view.cards[3].content.find("Gateway: None\nDNS: None"), std::string::npos);
}

TEST(NetworkConfiguration, FixtureConnectionHasNoLiveAddresses) {
    // A fixture tree cannot say which addresses are its own, so none is IP-enabled.
    auto w = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, lnxtest::fixture("laptop"));
    // The filter asks for enabled configurations only, so an empty result means that none has
    // IPEnabled set to true, not that the laptop has no adapters.
    EXPECT_TRUE(w->instances("Win32_NetworkAdapterConfiguration", {"InterfaceIndex"},
                             sysinfo::Filter{"IPEnabled", true})
                    .empty());
}

TEST(NetworkConfiguration, LiveAddressesIncludeLoopback) {
    auto live = lnx::live_addresses();
    EXPECT_TRUE(std::any_of(live.begin(), live.end(), [](const auto& a) {
        return a.interface == "lo" && a.family == AF_INET && a.address == "127.0.0.1" &&
               a.prefix_length == 8;
    }));
}

TEST(NetworkConfiguration, MasksAndZones) {
    // A prefix of 25 sets one bit in the last octet, giving 128. The ends matter most: 0 must give
    // an empty mask, although shifting a 32-bit value by 32 is undefined in C++, and a length
    // above 32, such as 40, is treated as 32.
    const std::pair<unsigned, const char*> masks[] = {
        {0, "0.0.0.0"},          {8, "255.0.0.0"},        {20, "255.255.240.0"},
        {24, "255.255.255.0"},   {25, "255.255.255.128"}, {32, "255.255.255.255"},
        {40, "255.255.255.255"},
    };
    for (const auto& [prefix, mask] : masks) EXPECT_EQ(lnx::ipv4_mask(prefix), mask) << prefix;
    EXPECT_EQ(lnx::strip_zone("fe80::1%wlp0s20f3"), "fe80::1");
    // Text without a percent sign comes back unchanged.
    EXPECT_EQ(lnx::strip_zone("192.168.1.1"), "192.168.1.1");
}

TEST(Routes, Ipv4GatewaysAreDecodedFromHostOrderHex) {
    // The kernel prints the address words as they sit in memory: little-endian here.
    const std::pair<const char*, const char*> cases[] = {
        {"0101A8C0", "192.168.1.1"},
        {"FE01A8C0", "192.168.1.254"},
        {"0100000A", "10.0.0.1"},
        {"0101a8c0", "192.168.1.1"},
    };
    // Read the byte pairs from the right: 0101A8C0 gives C0, A8, 01, 01, which is 192.168.1.1.
    // FE01A8C0 shows the direction clearly, since FE ends up last as 254. The digits may be in
    // either case.
    for (const auto& [hex, dotted] : cases) {
        ScratchTree tree;
        // Flags 0003 combine up (1) and gateway (2), so the route is usable and only the decoding
        // is under test.
        tree.write("/proc/net/route",
                   std::string("Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n") +
                       "eth0\t00000000\t" + hex + "\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
        auto routes = lnx::ipv4_default_routes(tree.root());
        ASSERT_EQ(routes.size(), 1u) << hex;
        EXPECT_EQ(routes[0].gateway, dotted);
        EXPECT_EQ(routes[0].interface, "eth0");
    }
}

TEST(Routes, OnlyUsableDefaultRoutesCount) {
    ScratchTree tree;
    // A route counts if its destination is zero, it is up, it names a gateway and it is not a
    // reject route (0x200, as in 0203). Lines e and f are a broken gateway and a line cut short;
    // they are skipped without ending the read, since the two good routes come after them.
    tree.write("/proc/net/route",
               "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n"
               "a\t0001A8C0\t0101A8C0\t0003\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"  // not default
               "b\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"  // no gateway
               "c\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"  // not up
               "d\t00000000\t0101A8C0\t0203\t0\t0\t0\t00000000\t0\t0\t0\n"  // reject
               "e\t00000000\tjunk\t0003\t0\t0\t0\t00000000\n"
               "f\t00000000\n"
               "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
               "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    auto routes = lnx::ipv4_default_routes(tree.root());
    ASSERT_EQ(routes.size(), 2u);
    // The list keeps the order of the file; choosing by metric is left to default_route_interface,
    // which prefers eth0 with 100 to wlan0 with 600.
    EXPECT_EQ(routes[0].interface, "wlan0");
    EXPECT_EQ(lnx::default_route_interface(tree.root()), "eth0");  // the lower metric wins

    // Written only after the check above, so that eth0 was chosen from the IPv4 table alone.
    tree.write("/proc/net/ipv6_route",
               // default via fe80::1 on eth0 (learned from a router advertisement)
               "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
               "fe800000000000000000000000000001 00000400 00000001 00000000 00450003     eth0\n"
               // the unreachable default of the loopback
               "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
               "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n"
               // a prefix route
               "20010db8000000000000000000000000 40 00000000000000000000000000000000 00 "
               "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"
               "short line\n");
    auto routes6 = lnx::ipv6_default_routes(tree.root());
    ASSERT_EQ(routes6.size(), 1u);
    // The 32 hex digits are in reading order here, unlike the IPv4 words, and the address is
    // printed in its short form.
    EXPECT_EQ(routes6[0].gateway, "fe80::1");
    EXPECT_EQ(routes6[0].interface, "eth0");

    EXPECT_TRUE(lnx::ipv4_default_routes(ScratchTree().root()).empty());
    // No default route is reported as an empty name, so callers must test for that before they use
    // it.
    EXPECT_EQ(lnx::default_route_interface(ScratchTree().root()), "");
}

TEST(Dns, ServersPastTheStub) {
    struct Case {
        const char* name;
        const char* resolv;    // nullptr: no file
        const char* upstream;  // nullptr: no file
        Texts expected;
    };
    const Case cases[] = {
        {"stub only",
         "nameserver 127.0.0.53\noptions edns0\n",
         "nameserver 9.9.9.9\nnameserver 1.1.1.1\n",
         {"9.9.9.9", "1.1.1.1"}},
        {"stub, resolved's file missing", "nameserver 127.0.0.53\n", nullptr, {"127.0.0.53"}},
        {"stub, resolved knows no servers",
         "nameserver 127.0.0.53\n",
         "search lan\n",
         {"127.0.0.53"}},
        {"stub beside a real server",
         "nameserver 127.0.0.53\nnameserver 10.0.0.1\n",
         "nameserver 9.9.9.9\n",
         {"127.0.0.53", "10.0.0.1"}},
        {"plain", "search home\nnameserver 192.168.0.1\n", "nameserver 9.9.9.9\n", {"192.168.0.1"}},
        {"junk, comments, zones, duplicates",
         "# nameserver 1.2.3.4\n; nameserver 5.6.7.8\nnameserver\nnameserver not-an-ip\n"
         "nameserver\t10.0.0.1   # office\nnameserver fe80::1%eth0\nnameserver 10.0.0.1\n"
         "nameservers 10.9.9.9\n",
         nullptr,
         {"10.0.0.1", "fe80::1"}},
        {"no file", nullptr, "nameserver 9.9.9.9\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchTree tree;
        // A null entry writes no file, which keeps the missing-file cases apart from those where a
        // file exists but names no server.
        if (c.resolv) tree.write("/etc/resolv.conf", c.resolv);
        if (c.upstream) tree.write("/run/systemd/resolve/resolv.conf", c.upstream);
        EXPECT_EQ(lnx::dns_servers(tree.root()), c.expected);
    }
}

TEST(NetworkConfiguration, EmptyTreeAndJunk) {
    // Addresses alone create no configuration: the interfaces must exist in the tree.
    EXPECT_TRUE(lnx::read_network_configurations(lnxtest::fixture("empty"), LAPTOP).empty());
    ScratchTree tree("laptop");
    // The explicit length is needed because the text starts with a NUL byte, at which a plain C
    // string would end and leave the file empty. Twelve covers the eleven bytes written out and
    // the literal's terminating NUL.
    tree.write("/proc/net/route", std::string("\0\xff\xfe garbage", 12));
    tree.write("/proc/net/ipv6_route", "");
    tree.write("/etc/resolv.conf", "\xff\xfe");
    // Three octets instead of six are no MAC address, so the value has to be null rather than the
    // shortened text.
    tree.write("/sys/devices/pci0000:00/0000:00:1f.6/net/enp0s31f6/address", "8c:8c:aa\n");
    auto configs = lnx::read_network_configurations(tree.root(), LAPTOP);
    const auto& wired = by_index(configs, 2);
    EXPECT_TRUE(sysinfo::is_null(wired.get("DefaultIPGateway")));
    EXPECT_TRUE(sysinfo::is_null(wired.get("MACAddress")));
    // No default route left anywhere: the (empty) DNS list is null, not an empty list.
    EXPECT_TRUE(sysinfo::is_null(wired.get("DNSServerSearchOrder")));
    // The three addresses come from LAPTOP, not from the damaged files, so they must survive the
    // junk unchanged in number.
    EXPECT_EQ(texts_of(wired.get("IPAddress")).size(), 3u);
}

}  // namespace
