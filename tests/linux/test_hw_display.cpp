/*
 * Checks how connected monitors and their image sizes are read from EDID blocks. The tests place
 * status, edid and connector_id files under /sys/class/drm in a scratch tree or take a fixture,
 * run the readers on that root and compare names and sizes in list order. Sizes come back in
 * millimetres, while the centimetres of the base block stay reachable as the unmended origin of
 * the same property. Synthetic blocks cover validation, ordering and broken input, and real EDIDs
 * go through the connection and the view as well.
 */
#include <gtest/gtest.h>

#include "common/real_edids.h"
#include "reader_test.h"
#include "sysinfo/edid.h"
#include "sysinfo/linux/readers.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/views.h"

using namespace sysinfo;
using namespace sysinfo::lnx;
using lnxtest::fixture;
using lnxtest::ScratchTree;
using lnxtest::text_of;

namespace {

// Builds the smallest block that passes validation: 128 bytes with the fixed 8-byte header,
// version 1.4 in bytes 18 and 19, and the size in whole centimetres in bytes 21 and 22. Everything
// else stays zero, so tests can damage a single property of it.
std::string make_edid(unsigned char width, unsigned char height) {
    std::string e(128, '\0');
    const unsigned char header[8] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
    for (int i = 0; i < 8; ++i) e[i] = static_cast<char>(header[i]);
    e[18] = 1;
    e[19] = 4;
    e[21] = static_cast<char>(width);
    e[22] = static_cast<char>(height);
    unsigned sum = 0;
    for (int i = 0; i < 127; ++i) sum += static_cast<unsigned char>(e[i]);
    // The last byte brings the sum of all 128 bytes to a multiple of 256. For 34 x 19 the first
    // 127 bytes add up to 1588, which leaves 52, so the byte is 204. The outer modulo turns 256
    // into 0 when nothing is left over.
    e[127] = static_cast<char>((256 - sum % 256) % 256);
    return e;
}

using Sizes = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

Sizes sizes(const Instances& monitors) {
    Sizes out;
    // 999 stands for a value that is absent or no number. It has to differ from 0, which is a
    // legitimate size here.
    for (const auto& m : monitors)
        out.emplace_back(as_unsigned(m.get("MaxHorizontalImageSize")).value_or(999),
                         as_unsigned(m.get("MaxVerticalImageSize")).value_or(999));
    return out;
}

}  // namespace

TEST(Edid, ValidatesHeaderChecksumAndLength) {
    std::string good = make_edid(34, 19);
    auto size = edid_image_size(good);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width_cm, 34);
    EXPECT_EQ(size->height_cm, 19);
    // With an extension block after the base block.
    EXPECT_TRUE(edid_image_size(good + std::string(128, '\x01')));

    // Byte 60 is zero in the good block, so flipping its lowest bit puts the sum off by one and
    // leaves header and size intact.
    std::string bad_sum = good;
    bad_sum[60] ^= 1;
    std::string bad_header = make_edid(34, 19);
    bad_header[3] = 0;
    // The 22-byte piece ends after the width and before the height. The 128 zero bytes add up to 0
    // and so satisfy the checksum, which leaves the header to reject them.
    for (const auto& broken : {std::string(), good.substr(0, 127), good.substr(0, 22), bad_sum,
                               bad_header, std::string(128, '\0'), std::string("junk text\n")})
        EXPECT_FALSE(edid_image_size(broken)) << broken.size();
}

// The centimetres each monitor was mended from (the recording's `value`).
Sizes centimetres(const Instances& monitors) {
    Sizes out;
    for (const auto& m : monitors) {
        // A property with no unmended value counts as 0 and one that is no number as 999, so
        // neither can pass for the expected centimetres.
        const auto w = m.origin("MaxHorizontalImageSize").unmended;
        const auto h = m.origin("MaxVerticalImageSize").unmended;
        out.emplace_back(w ? as_unsigned(*w).value_or(999) : 0,
                         h ? as_unsigned(*h).value_or(999) : 0);
    }
    return out;
}

TEST(MonitorParams, ConnectedScreensWithTheirSizesInCardAndConnectorOrder) {
    // The fixtures' descriptors state the centimetres' millimetres: those are shown.
    auto laptop = read_monitor_params(fixture("laptop"));
    EXPECT_EQ(sizes(laptop), (Sizes{{340, 190}}));  // eDP-1; DP-1, HDMI-A-1 idle
    EXPECT_EQ(centimetres(laptop), (Sizes{{34, 19}}));
    EXPECT_EQ(text_of(laptop[0].get("InstanceName")), "card0-eDP-1");

    auto desktop = read_monitor_params(fixture("desktop"));
    EXPECT_EQ(sizes(desktop), (Sizes{{530, 300}, {600, 340}}));  // DP-1, HDMI-A-1
    EXPECT_EQ(centimetres(desktop), (Sizes{{53, 30}, {60, 34}}));

    // No screens means an empty list, not an instance with nulls.
    EXPECT_TRUE(read_monitor_params(fixture("empty")).empty());
}

TEST(MonitorParams, OrderIsNumericByCardThenConnector) {
    ScratchTree tree;
    // Sorted as text, card10 would come before card2 and DP-10 before DP-2. Without connector_id
    // files the order rests on the names: card number, connector type, then connector number.
    const char* entries[] = {"card10-DP-1", "card2-DP-10", "card2-DP-2", "card2-HDMI-A-1"};
    unsigned char width = 10;
    for (const char* entry : entries) {
        std::string dir = std::string("/sys/class/drm/") + entry;
        tree.write(dir + "/status", "connected\n");
        tree.write(dir + "/edid", make_edid(width++, 1));
    }
    // A plain file and a render node sit beside the connectors in this directory, and neither may
    // turn up as a monitor.
    tree.write("/sys/class/drm/version", "drm 1.1.0 20060810\n");
    tree.write("/sys/class/drm/renderD128/dev", "226:128\n");
    auto monitors = read_monitor_params(tree.root());
    std::vector<std::string> order;
    for (const auto& m : monitors) order.push_back(text_of(m.get("InstanceName")));
    EXPECT_EQ(order, (std::vector<std::string>{"card2-DP-2", "card2-DP-10", "card2-HDMI-A-1",
                                               "card10-DP-1"}));
}

// A laptop docked to two monitors: sysfs lists DP-1 and HDMI-A-1 before eDP-1 by name. The
// built-in panel comes first, then the others in the kernel's connector order.
TEST(MonitorParams, TheBuiltInPanelFirstThenTheKernelsOrder) {
    ScratchTree tree;
    struct Entry {
        const char* name;
        const char* id;
        // The ids give 88, 95, 101 as numbers, but as text 101 would come first. The panel has the
        // highest id, so its first place can't come from the id.
        unsigned char width;
    } entries[] = {
        {"card0-DP-1", "95\n", 53}, {"card0-HDMI-A-1", "88\n", 60}, {"card0-eDP-1", "101\n", 34}};
    for (const auto& e : entries) {
        const std::string dir = std::string("/sys/class/drm/") + e.name;
        tree.write(dir + "/status", "connected\n");
        tree.write(dir + "/connector_id", e.id);
        tree.write(dir + "/edid", make_edid(e.width, 19));
    }
    const auto names = [](const Instances& list) {
        std::vector<std::string> out;
        for (const auto& i : list) out.push_back(text_of(i.get("InstanceName")));
        return out;
    };
    EXPECT_EQ(names(read_monitor_params(tree.root())),
              (std::vector<std::string>{"card0-eDP-1", "card0-HDMI-A-1", "card0-DP-1"}));
    const auto connections = read_monitor_connections(tree.root());
    // Both readers must list the same screens in the same order.
    EXPECT_EQ(names(connections), names(read_monitor_params(tree.root())));
    std::vector<std::uint64_t> kinds;
    // The fallback 1 is none of the expected kinds, so a missing value fails the comparison below.
    for (const auto& c : connections)
        kinds.push_back(as_unsigned(c.get("VideoOutputTechnology")).value_or(1));
    EXPECT_EQ(kinds, (std::vector<std::uint64_t>{0x80000000u, 5, 10}));

    // The lid closed (panel disconnected): the first in the kernel's order.
    tree.write("/sys/class/drm/card0-eDP-1/status", "disconnected\n");
    // The panel's edid file is still there and valid; its status alone takes it off the list.
    EXPECT_EQ(names(read_monitor_params(tree.root())),
              (std::vector<std::string>{"card0-HDMI-A-1", "card0-DP-1"}));
}

TEST(MonitorParams, BrokenOrMissingEdidLeavesTheScreenOut) {
    ScratchTree tree("desktop");
    const std::string dp = "/sys/class/drm/card0-DP-1";
    const std::string hdmi = "/sys/class/drm/card0-HDMI-A-1";
    // The first 100 bytes still hold header and size, but the block is too short to be accepted.
    // The HDMI screen of the desktop fixture must remain.
    tree.write(dp + "/edid", make_edid(53, 30).substr(0, 100));  // truncated
    EXPECT_EQ(sizes(read_monitor_params(tree.root())), (Sizes{{600, 340}}));
    tree.write(dp + "/edid", "not an edid at all");
    EXPECT_EQ(read_monitor_params(tree.root()).size(), 1u);
    tree.remove(dp + "/edid");
    EXPECT_EQ(read_monitor_params(tree.root()).size(), 1u);
    // A size of 0 means "not given": kept as 0 for the view to skip.
    tree.write(dp + "/edid", make_edid(0, 0));
    EXPECT_EQ(sizes(read_monitor_params(tree.root())), (Sizes{{0, 0}, {600, 340}}));
    // Status other than connected, missing or junk: not a connected screen.
    for (const char* status : {"disconnected\n", "unknown\n", "", "\xff\xfe"}) {
        // With HDMI-A-1 out, the one screen left is DP-1, which counts although its size is 0 x 0.
        tree.write(hdmi + "/status", status);
        EXPECT_EQ(read_monitor_params(tree.root()).size(), 1u) << status;
    }
    tree.remove(hdmi + "/status");
    EXPECT_EQ(read_monitor_params(tree.root()).size(), 1u);
}

// Real monitors, panels and TVs through the Linux reader and the view: the size their EDIDs
// really state (the table's first column), where the whole centimetres alone gave the second.
TEST(MonitorParams, RealEdidsShowTheSizeTheyState) {
    const auto edids = edidtest::real_edids();
    // Without this check an empty table would skip the loop and the test would pass having
    // compared nothing.
    ASSERT_FALSE(edids.empty());
    for (const auto& e : edids) {
        SCOPED_TRACE(e.source + " (" + e.kind + ", " + e.sizes + ")");
        ScratchTree tree;
        tree.write("/sys/class/drm/card0-eDP-1/status", "connected\n");
        tree.write("/sys/class/drm/card0-eDP-1/edid", e.bytes);
        auto w_root = connect_at("root\\wmi", tree.root());
        EXPECT_EQ(views::get_display_size(w_root.get()), e.screen_size);
    }
}
