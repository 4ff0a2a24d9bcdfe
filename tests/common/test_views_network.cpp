/*
 * Runs the network view over fake WMI rows and a fake operating system, and compares the cards it
 * yields with exact text. The Network fixture holds the state: a test adds adapter and
 * configuration rows, breaks or clears some of them, then calls view(), which composes from the
 * sources as they stand at that moment. The expected cards are a summary first, then one per
 * enabled configuration, joined to an adapter by InterfaceIndex for its title and status; a
 * failure ends the list with an ERROR card titled Network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_sources.h"
#include "views/present.h"
#include "views/views.h"

using fake::list;
using fake::number;
using fake::text;
using sysinfo::Instance;
using sysinfo::Value;

namespace {

// The address is keyed by the host name, so a test can take away the address alone or the host as
// well.
struct Network : fake::Machine {
    Network() {
        os.host = "DESKTOP-7Q1";
        os.addresses["DESKTOP-7Q1"] = "192.168.1.20";
    }
    // Values go in as given, so a test can pass a null, an empty list or a number of either
    // signedness; the defaults give a null gateway and DNS, a filled MAC and an enabled row.
    void config(Value index, Value ips, Value subnets, Value gateway = Value{}, Value dns = Value{},
                Value mac = text("00:1A:2B:3C:4D:5E"), bool enabled = true) {
        w.add("Win32_NetworkAdapterConfiguration", {{"IPEnabled", enabled},
                                                    {"InterfaceIndex", index},
                                                    {"MACAddress", mac},
                                                    {"IPAddress", ips},
                                                    {"IPSubnet", subnets},
                                                    {"DefaultIPGateway", gateway},
                                                    {"DNSServerSearchOrder", dns}});
    }
    void adapter(Value index, Value id, Value status) {
        w.add(
            "Win32_NetworkAdapter",
            {{"InterfaceIndex", index}, {"NetConnectionID", id}, {"NetConnectionStatus", status}});
    }
    views::View view() { return views::present(views::NETWORK_VIEW, sources()); }
};

}  // namespace

TEST(NetworkView, SummaryAndOneCardPerEnabledConfiguration) {
    Network m;
    // The adapters go in as Wi-Fi, Ethernet and the configurations as Ethernet, Wi-Fi: the cards
    // must come out in the configurations' order.
    m.adapter(number(7), text("Wi-Fi"), number(7));
    m.adapter(number(12), text("Ethernet"), number(2));
    m.config(number(12), list({"192.168.1.20", "fe80::1c2b:3a4d:5e6f:7081"}),
             list({"255.255.255.0", "64"}), list({"192.168.1.1"}),
             list({"192.168.1.1", "1.1.1.1"}));
    // Empty gateway and DNS lists and a null MAC must all print as None.
    m.config(number(7), list({"10.0.0.5"}), list({"255.0.0.0"}), list({}), list({}), Value{});
    // The last argument disables this row, so the view ends at three cards: the summary and the
    // interfaces 12 and 7.
    m.config(number(9), list({"1.2.3.4"}), list({"255.0.0.0"}), Value{}, Value{}, Value{}, false);

    const views::View view = m.view();
    EXPECT_FALSE(view.actions);
    ASSERT_EQ(view.cards.size(), 3u);
    EXPECT_EQ(view.cards[0].title, "Network Summary");
    EXPECT_EQ(view.cards[0].content, "Hostname: DESKTOP-7Q1\nPrimary IP: 192.168.1.20");
    EXPECT_EQ(view.cards[0].status, "");

    EXPECT_EQ(view.cards[1].title, "Interface: Ethernet");
    EXPECT_EQ(view.cards[1].status, "Connected");
    EXPECT_EQ(view.cards[1].content,
              "MAC: 00:1A:2B:3C:4D:5E\n"
              "IP: 192.168.1.20, fe80::1c2b:3a4d:5e6f:7081\n"
              "Subnet: 255.255.255.0, 64\n"
              "Gateway: 192.168.1.1\n"
              "DNS: 192.168.1.1, 1.1.1.1");

    EXPECT_EQ(view.cards[2].title, "Interface: Wi-Fi");
    EXPECT_EQ(view.cards[2].status, "Disconnected");
    EXPECT_EQ(view.cards[2].content,
              "MAC: None\nIP: 10.0.0.5\nSubnet: 255.0.0.0\nGateway: None\nDNS: None");

    // The query itself is part of what is checked: the first one must ask for enabled rows alone
    // and name the six properties the cards are built from.
    const auto& q = m.w.queries.at(0);
    EXPECT_EQ(q.class_name, "Win32_NetworkAdapterConfiguration");
    ASSERT_TRUE(q.filter);
    EXPECT_EQ(q.filter->property, "IPEnabled");
    EXPECT_TRUE(sysinfo::values_equal(q.filter->value, true));
    EXPECT_EQ(q.properties,
              (std::vector<std::string>{"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet",
                                        "DefaultIPGateway", "DNSServerSearchOrder"}));
    EXPECT_FALSE(m.w.queries.at(1).properties.empty());
}

// A missing adapter gives Unknown, whereas a matched adapter without an id gives None. Two null
// indexes match each other but null does not match 0, and 3 matches 3 whether signed or unsigned.
// Of the statuses tried, the number 2 gives Connected; 7, null and the text "2" give Disconnected.
TEST(NetworkView, JoinByInterfaceIndex) {
    struct Case {
        const char* what;
        std::vector<std::tuple<Value, Value, Value>> adapters;  // index, id, status
        Value config_index;
        const char *title, *status;
    } cases[] = {
        {"no adapter", {}, number(3), "Interface: Unknown", "Disconnected"},
        {"other index",
         {{number(4), text("Ethernet"), number(2)}},
         number(3),
         "Interface: Unknown",
         "Disconnected"},
        {"null id", {{number(3), Value{}, number(2)}}, number(3), "Interface: None", "Connected"},
        {"two nulls equal",
         {{Value{}, text("Loopback"), number(2)}},
         Value{},
         "Interface: Loopback",
         "Connected"},
        {"null vs number",
         {{Value{}, text("A"), number(2)}},
         number(0),
         "Interface: Unknown",
         "Disconnected"},
        {"first match wins",
         {{number(3), text("First"), number(7)}, {number(3), text("Second"), number(2)}},
         number(3),
         "Interface: First",
         "Disconnected"},
        {"signedness",
         {{fake::unsigned_number(3), text("Eth"), fake::unsigned_number(2)}},
         number(3),
         "Interface: Eth",
         "Connected"},
        {"null status",
         {{number(3), text("Eth"), Value{}}},
         number(3),
         "Interface: Eth",
         "Disconnected"},
        {"status as text",
         {{number(3), text("Eth"), text("2")}},
         number(3),
         "Interface: Eth",
         "Disconnected"},
    };
    for (const auto& c : cases) {
        Network m;
        for (const auto& [index, id, status] : c.adapters) m.adapter(index, id, status);
        m.config(c.config_index, list({"10.0.0.2"}), list({"255.0.0.0"}));
        const views::View view = m.view();
        ASSERT_EQ(view.cards.size(), 2u) << c.what;
        EXPECT_EQ(view.cards[1].title, c.title) << c.what;
        EXPECT_EQ(view.cards[1].status, c.status) << c.what;
    }
}

TEST(NetworkView, EmptyListsAndNullLists) {
    Network m;
    // An empty address or subnet list leaves nothing after its label, while an empty gateway list
    // prints None, as the null DNS does.
    m.config(number(1), list({}), list({}), list({}), Value{});
    const views::View view = m.view();
    ASSERT_EQ(view.cards.size(), 2u);
    EXPECT_EQ(view.cards[1].content,
              "MAC: 00:1A:2B:3C:4D:5E\nIP: \nSubnet: \nGateway: None\nDNS: None");
}

// A null IPAddress or IPSubnet fails the step: the cards so far stay, the red card follows.
TEST(NetworkView, FailureAtTheThirdConfiguration) {
    for (const char* broken : {"IPAddress", "IPSubnet"}) {
        Network m;
        for (int i = 1; i <= 4; ++i) {
            m.adapter(number(i), text(("Eth" + std::to_string(i)).c_str()), number(2));
            m.config(number(i), list({"10.0.0." + std::to_string(i)}), list({"255.0.0.0"}));
        }
        // Index 2 is the third row, Eth3. Summary, Eth1, Eth2 and the error card make four, so
        // Eth4 gets no card though its row is good.
        m.w.classes["Win32_NetworkAdapterConfiguration"][2].set(broken, Value{});
        const views::View view = m.view();
        ASSERT_EQ(view.cards.size(), 4u) << broken;
        EXPECT_EQ(view.cards[1].title, "Interface: Eth1");
        EXPECT_EQ(view.cards[2].title, "Interface: Eth2");
        EXPECT_EQ(view.cards[3].title, "Network");
        EXPECT_EQ(view.cards[3].content, "Error retrieving details");
        EXPECT_EQ(view.cards[3].status, "ERROR");
        EXPECT_FALSE(views::is_good_status(view.cards[3].status));
    }
}

TEST(NetworkView, FailedQueriesAppendTheErrorCardAfterTheSummary) {
    for (const char* failing : {"Win32_NetworkAdapterConfiguration", "Win32_NetworkAdapter"}) {
        Network m;
        // The row is good, yet no interface card may appear: a failure of the adapter query alone
        // also leaves just the summary and the error card.
        m.config(number(1), list({"10.0.0.2"}), list({"255.0.0.0"}));
        m.w.fail_class(failing);
        const views::View view = m.view();
        ASSERT_EQ(view.cards.size(), 2u) << failing;
        EXPECT_EQ(view.cards[0].title, "Network Summary");
        EXPECT_EQ(view.cards[1].title, "Network");
        EXPECT_EQ(view.cards[1].status, "ERROR");
    }
}

TEST(NetworkView, NoConfigurationShowsOnlyTheSummary) {
    Network m;
    // An adapter with no configuration gets no card, since cards are made from configurations.
    m.adapter(number(1), text("Ethernet"), number(2));
    const views::View view = m.view();
    ASSERT_EQ(view.cards.size(), 1u);
    EXPECT_EQ(view.cards[0].title, "Network Summary");
}

TEST(NetworkView, HostNameOrAddressUnavailable) {
    Network m;
    m.config(number(1), list({"10.0.0.2"}), list({"255.0.0.0"}));
    // Losing the address costs only that line: the host name still shows and the interface card
    // still follows, with no error card.
    m.os.addresses.clear();
    views::View view = m.view();
    EXPECT_EQ(view.cards[0].content, "Hostname: DESKTOP-7Q1\nPrimary IP: N/A");
    EXPECT_EQ(view.cards.size(), 2u);

    // The same machine is composed again with the host gone as well; both lines fall back to N/A.
    m.os.host.reset();
    view = m.view();
    EXPECT_EQ(view.cards[0].content, "Hostname: N/A\nPrimary IP: N/A");
    ASSERT_EQ(view.cards.size(), 2u);
    EXPECT_EQ(view.cards[1].title, "Interface: Unknown");
}
