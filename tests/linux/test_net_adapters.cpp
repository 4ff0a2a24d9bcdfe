// Win32_NetworkAdapter from /sys/class/net: which interfaces count as physical ports, their
// names and WMI connection states.
#include <gtest/gtest.h>

#include "reader_test.h"
#include "sysinfo/linux/os_facts_linux.h"
#include "sysinfo/linux/readers.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/present.h"
#include "views/views.h"

namespace {

using lnxtest::number_of;
using lnxtest::ScratchTree;
using lnxtest::text_of;
using sysinfo::Instances;
namespace lnx = sysinfo::lnx;

// Returns a pointer into the given list, or nullptr when no adapter has that NetConnectionID. The
// pointer dies with the list: after a list is read again, look the adapter up again. With
// duplicate ids the first one wins.
const sysinfo::Instance* find_adapter(const Instances& all, const std::string& id) {
    for (const auto& a : all)
        if (text_of(a.get("NetConnectionID")) == id) return &a;
    return nullptr;
}

// A virtual interface with the given files, linked from /sys/class/net.
void add_virtual(const ScratchTree& tree, const std::string& name, int ifindex,
                 const std::string& flags, const std::string& operstate) {
    // The files go under devices/virtual, since that location is what marks an interface as
    // virtual. Type 1 is the ARP type of Ethernet, so nothing in that file tells it from a real
    // port.
    std::string dir = "/sys/devices/virtual/net/" + name;
    tree.write(dir + "/type", "1\n").write(dir + "/ifindex", std::to_string(ifindex) + "\n");
    tree.write(dir + "/flags", flags + "\n").write(dir + "/operstate", operstate + "\n");
    // The link target is relative to /sys/class/net, so the two steps up end at /sys.
    tree.symlink("/sys/class/net/" + name, "../../devices/virtual/net/" + name);
}

// The expected order follows the indexes 2, 3, 4, 6. Sorting by name would put docker0 first, so
// the comparison tells the two orders apart.
TEST(NetworkAdapters, LaptopListsEveryInterfaceButLoopbackInIfindexOrder) {
    auto adapters = lnx::read_network_adapters(lnxtest::fixture("laptop"));
    std::vector<std::string> ids;
    // Collecting the ids first lets one comparison check both which interfaces are listed and
    // their order.
    for (const auto& a : adapters) ids.push_back(text_of(a.get("NetConnectionID")));
    EXPECT_EQ(ids, (std::vector<std::string>{"enp0s31f6", "wlp0s20f3", "docker0", "veth1a2b3c"}));

    struct Expected {
        const char* id;
        const char* type;  // nullptr: null
        const char* name;
        std::uint64_t index;
    };
    const Expected table[] = {
        {"enp0s31f6", "Ethernet 802.3", "Intel Corporation Ethernet Connection (13) I219-LM", 2},
        {"wlp0s20f3", "Wireless", "Intel Corporation Wi-Fi 6 AX201 160MHz", 3},
        {"docker0", nullptr, "Virtual Ethernet Bridge (docker0)", 4},
        {"veth1a2b3c", nullptr, "Virtual Ethernet Adapter (veth1a2b3c)", 6},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.id);
        const auto* a = find_adapter(adapters, e.id);
        // ASSERT leaves the test at once, so the null pointer is not dereferenced below.
        ASSERT_NE(a, nullptr);
        // A virtual interface must have a null type, not an empty or made-up text.
        if (e.type)
            EXPECT_EQ(text_of(a->get("AdapterType")), e.type);
        else
            EXPECT_TRUE(sysinfo::is_null(a->get("AdapterType")));
        EXPECT_EQ(text_of(a->get("Name")), e.name);
        EXPECT_EQ(number_of(a->get("InterfaceIndex")), e.index);
        EXPECT_EQ(number_of(a->get("NetConnectionStatus")), 2u);
    }
    EXPECT_EQ(text_of(adapters[0].get("MACAddress")), "8C:8C:AA:3E:21:5F");
}

// The hardware report's LAN line, composed from the fixture through the real connection.
std::string lan_line(const lnx::Root& root) {
    // The view gets raw pointers, so both owners have to stay alive until present() has returned.
    auto w = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, root);
    auto os = lnx::os_facts_at({root});
    auto report = views::present(views::HARDWARE_VIEW, {w.get(), nullptr, nullptr, os.get()})
                      .cards.at(0)
                      .content;
    // Takes the text after the last line break, which works only while the LAN line ends the card.
    // If there is no line break, npos + 1 wraps to 0 and the whole text is returned.
    return report.substr(report.rfind('\n') + 1);
}

TEST(NetworkAdapters, LanLineNamesTheWiredPortNotTheBridgeOrVeth) {
    EXPECT_EQ(lan_line(lnxtest::fixture("laptop")),
              "• LAN Port (RJ-45): Intel Corporation Ethernet Connection (13) I219-LM");

    // Without the wired and wireless ports only docker0 and the veth are left: no LAN port.
    ScratchTree tree("laptop");
    // Dropping the entries under /sys/class/net is enough to make both ports vanish: of the four
    // adapters two remain.
    tree.remove("/sys/class/net/enp0s31f6");
    tree.remove("/sys/class/net/wlp0s20f3");
    EXPECT_EQ(lnx::read_network_adapters(tree.root()).size(), 2u);
    EXPECT_EQ(lan_line(tree.root()), "• LAN Port: Not detected");
}

// The interfaces are added with indexes 5, 2, 3, 4 and expected back as 2, 3, 4, 5, so this also
// checks that the order does not depend on creation.
TEST(NetworkAdapters, VirtualKindsAreNamedAndNeverEthernetPorts) {
    ScratchTree tree("empty");
    add_virtual(tree, "tun0", 5, "0x1091", "unknown");
    tree.write("/sys/devices/virtual/net/tun0/tun_flags", "0x1001\n");
    // Replaces the type 1 that add_virtual wrote, so it has to come after that call.
    tree.write("/sys/devices/virtual/net/tun0/type", "65534\n");
    add_virtual(tree, "ifb0", 2, "0x82", "down");
    add_virtual(tree, "vlan10", 3, "0x1003", "up");
    // Only this interface gets a DEVTYPE; ifb0 and odd0 have no uevent and are expected to get the
    // general Virtual Ethernet Adapter name.
    tree.write("/sys/devices/virtual/net/vlan10/uevent", "DEVTYPE=vlan\nINTERFACE=vlan10\n");
    // A device link alone does not make a port: the interface still lives under virtual.
    add_virtual(tree, "odd0", 4, "0x1003", "up");
    // Three steps up from the odd0 directory lead to /sys/devices, so the link points at the
    // platform directory created next.
    tree.symlink("/sys/devices/virtual/net/odd0/device", "../../../platform");
    tree.mkdir("/sys/devices/platform");

    auto adapters = lnx::read_network_adapters(tree.root());
    // Stops here on a wrong count, which also keeps the index into the four names below in range.
    ASSERT_EQ(adapters.size(), 4u);
    const std::pair<const char*, const char*> names[] = {
        {"ifb0", "Virtual Ethernet Adapter (ifb0)"},
        {"vlan10", "Virtual VLAN Adapter (vlan10)"},
        {"odd0", "Virtual Ethernet Adapter (odd0)"},
        {"tun0", "Virtual TUN/TAP Adapter (tun0)"},
    };
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        EXPECT_EQ(text_of(adapters[i].get("NetConnectionID")), names[i].first);
        EXPECT_EQ(text_of(adapters[i].get("Name")), names[i].second);
        EXPECT_TRUE(sysinfo::is_null(adapters[i].get("AdapterType")));
    }
}

// Builds one interface per case from up to three files and checks the code they add up to: 2 for
// connected, 7 for enabled but without a link, 0 for switched off.
TEST(NetworkAdapters, ConnectionStatusFollowsWmiCodes) {
    struct Case {
        const char* flags;      // nullptr: no file
        const char* operstate;  // nullptr: no file
        const char* carrier;    // nullptr: unreadable, as for a link that is down
        std::uint64_t status;
    };
    // The lowest flag bit means up: 0x1003 has it, 0x1002 does not. That is why operstate down
    // gives 7 in the third row but 0 in the second. Where the flags are junk, operstate down alone
    // gives 0.
    const Case cases[] = {
        {"0x1003", "up", "1", 2},              // connected
        {"0x1002", "down", nullptr, 0},        // administratively down
        {"0x1003", "down", "0", 7},            // cable out
        {"0x1003", "lowerlayerdown", "0", 7},  // bridge without ports
        {"0x1003", "dormant", "0", 7},         // Wi-Fi not associated
        {"0x1091", "unknown", "1", 2},         // tun: no operstate, carrier tells
        {"0x1091", "unknown", "0", 7},
        {nullptr, "up", "1", 2},  // no flags file: operstate decides
        {"junk", "down", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flags ? c.flags : "-") + " " +
                     (c.operstate ? c.operstate : "-"));
        // A fresh tree for each case, so that a file written for one case cannot show up in the
        // next, where it should be missing.
        ScratchTree tree;
        std::string dir = "/sys/devices/pci0000:00/0000:00:1f.6/net/eth0";
        tree.write(dir + "/type", "1\n").write(dir + "/ifindex", "2\n");
        // A null entry leaves the file out altogether, which differs from an empty file. The check
        // is also needed because a std::string must not be built from a null pointer.
        if (c.flags) tree.write(dir + "/flags", std::string(c.flags) + "\n");
        if (c.operstate) tree.write(dir + "/operstate", std::string(c.operstate) + "\n");
        if (c.carrier) tree.write(dir + "/carrier", std::string(c.carrier) + "\n");
        tree.symlink("/sys/class/net/eth0", "../../devices/pci0000:00/0000:00:1f.6/net/eth0");
        auto adapters = lnx::read_network_adapters(tree.root());
        ASSERT_EQ(adapters.size(), 1u);
        EXPECT_EQ(number_of(adapters[0].get("NetConnectionStatus")), c.status);
    }
}

TEST(NetworkAdapters, PhysicalPortWithoutDatabaseEntryGetsIdsOrInterfaceName) {
    ScratchTree tree("laptop");
    // An unknown device of a known vendor.
    tree.write("/sys/devices/pci0000:00/0000:00:1f.6/device", "0xbeef\n");
    // A port whose device is no PCI or USB device (an SoC's built-in MAC).
    std::string dir = "/sys/devices/platform/soc/eth1/net/end0";
    tree.write(dir + "/type", "1\n")
        .write(dir + "/ifindex", "9\n")
        .write(dir + "/flags", "0x1003\n");
    // Two steps up from the end0 directory is eth1, the platform device that owns the port.
    tree.symlink(dir + "/device", "../..");
    tree.symlink("/sys/class/net/end0", "../../devices/platform/soc/eth1/net/end0");

    // The ids from the uevent, or from the attribute files when there is none.
    const std::string uevent = "/sys/devices/pci0000:00/0000:00:1f.6/uevent";
    // The uevent spells the id in upper case, yet the name is expected with lower-case 8086:beef,
    // the same as from the attribute files.
    tree.write(uevent,
               "DRIVER=e1000e\nPCI_CLASS=20000\nPCI_ID=8086:BEEF\nPCI_SUBSYS_ID=17AA:22E6\n");
    auto adapters = lnx::read_network_adapters(tree.root());
    const auto* wired = find_adapter(adapters, "enp0s31f6");
    ASSERT_NE(wired, nullptr);
    EXPECT_EQ(text_of(wired->get("Name")), "Intel Corporation PCI device 8086:beef");
    tree.remove(uevent);
    // Assigning the new list invalidates the earlier pointer, so the adapter is looked up again
    // before use.
    adapters = lnx::read_network_adapters(tree.root());
    wired = find_adapter(adapters, "enp0s31f6");
    ASSERT_NE(wired, nullptr);
    EXPECT_EQ(text_of(wired->get("Name")), "Intel Corporation PCI device 8086:beef");
    const auto* soc = find_adapter(adapters, "end0");
    ASSERT_NE(soc, nullptr);
    // With no ids to show, the name falls back to the interface name, while the type still says
    // wired Ethernet.
    EXPECT_EQ(text_of(soc->get("Name")), "Network Adapter (end0)");
    EXPECT_EQ(text_of(soc->get("AdapterType")), "Ethernet 802.3");
}

// Ethernet framing over a radio is no wired port: a Bluetooth PAN (bnep) or a mobile broadband
// modem sits on a real device with ARP type 1, as a wired port does.
TEST(NetworkAdapters, BluetoothPanAndMobileBroadbandAreNoWiredPort) {
    // The path and the name bnep0 stay the same in each round, so only DEVTYPE can be what makes
    // the adapter wireless.
    for (const char* devtype : {"bluetooth", "wwan", "wlan"}) {
        ScratchTree tree;
        const std::string dir =
            "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-10/1-10:1.0/bluetooth/hci0/bnep0";
        tree.write(dir + "/type", "1\n")
            .write(dir + "/ifindex", "5\n")
            .write(dir + "/flags", "0x1003\n")
            .write(dir + "/uevent", std::string("DEVTYPE=") + devtype + "\nINTERFACE=bnep0\n");
        tree.symlink(dir + "/device", "../..");
        tree.symlink(
            "/sys/class/net/bnep0",
            "../../devices/pci0000:00/0000:00:14.0/usb1/1-10/1-10:1.0/bluetooth/hci0/bnep0");
        auto adapters = lnx::read_network_adapters(tree.root());
        ASSERT_EQ(adapters.size(), 1u) << devtype;
        EXPECT_EQ(text_of(adapters[0].get("AdapterType")), "Wireless") << devtype;
        // Wireless here does not mean virtual: the adapter still counts as physical.
        EXPECT_EQ(adapters[0].get("PhysicalAdapter"), sysinfo::Value{true}) << devtype;
    }
}

TEST(NetworkAdapters, JunkAndMissingFilesGiveNullsNotCrashes) {
    ScratchTree tree;
    std::string dir = "/sys/devices/virtual/net/bad0";
    // Neither the type nor the index is a number, so both values have to come out as null, not as
    // 0.
    tree.write(dir + "/type", "garbage").write(dir + "/ifindex", "-x\n");
    tree.write(dir + "/flags", "\n").write(dir + "/address", "zz:zz:zz:zz:zz:zz\n");
    tree.symlink("/sys/class/net/bad0", "../../devices/virtual/net/bad0");
    // This link has no target, so there is no interface behind it and it must be skipped.
    tree.symlink("/sys/class/net/dangling", "../../devices/virtual/net/nothing");
    tree.write("/sys/class/net/bonding_masters", "\n");  // a file, not an interface

    auto adapters = lnx::read_network_adapters(tree.root());
    // Of the three entries in /sys/class/net only bad0 is a directory; its broken files do not
    // remove it from the list.
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(text_of(adapters[0].get("NetConnectionID")), "bad0");
    EXPECT_TRUE(sysinfo::is_null(adapters[0].get("InterfaceIndex")));
    EXPECT_TRUE(sysinfo::is_null(adapters[0].get("MACAddress")));
    EXPECT_TRUE(sysinfo::is_null(adapters[0].get("AdapterType")));
}

TEST(NetworkAdapters, EmptyAndDesktopTrees) {
    EXPECT_TRUE(lnx::read_network_adapters(lnxtest::fixture("empty")).empty());
    // The temporary tree lives until the end of the full expression, so its root is still there
    // during the read.
    EXPECT_TRUE(lnx::read_network_adapters(ScratchTree().root()).empty());

    auto desktop = lnx::read_network_adapters(lnxtest::fixture("desktop"));
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(text_of(desktop[0].get("AdapterType")), "Ethernet 802.3");
    EXPECT_EQ(text_of(desktop[0].get("Name")),
              "Realtek Semiconductor Co., Ltd. RTL8111/8168/8411 PCI Express Gigabit Ethernet "
              "Controller");
}

}  // namespace
