/*
 * Checks the hardware view, whose first card is one long text report and whose second names the
 * operating system. Most tests start from a complete fake laptop, replace or break the one source
 * they are about, and present the view again. Small helpers then pick a single line or a whole
 * block out of the report, so a test need not compare the rest. The screen size tests call
 * views::get_display_size directly with a bare connection. Changes to the fake have to be made
 * before the helper is called, because the helper is what runs the queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_laptop.h"
#include "views/buttons.h"
#include "views/present.h"
#include "views/views.h"

using fake::list;
using fake::number;
using fake::text;
using sysinfo::Instance;
using sysinfo::Value;

namespace {

// The shift is done in 64 bits, so products such as 3584 * GiB, far above the 32-bit range, stay
// exact.
constexpr std::uint64_t GiB = std::uint64_t{1} << 30;

// The report's lines, looked up by how they start or by the block they stand in.
struct Laptop : fake::Laptop {
    // Runs the complete view on each call and keeps nothing. The line and block helpers go through
    // here, so they see the fake as it is at that moment, and each call adds to its query logs and
    // counts.
    std::string report() {
        return views::present(views::HARDWARE_VIEW, sources()).cards.at(0).content;
    }
    // Splitting keeps the empty lines inside the report, which block() needs to tell a separator
    // from content.
    std::vector<std::string> lines() {
        std::istringstream in(report());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // The first line that starts with `start`.
    std::string line(std::string_view start) {
        for (const std::string& line : lines())
            if (line.compare(0, start.size(), start) == 0) return line;
        // A message in place of an empty string lets the failed comparison say which line was
        // missing.
        return "(no line starts with \"" + std::string(start) + "\")";
    }
    // The lines of the block under `heading`: from below its dashes to the next block's heading,
    // without the empty line that separates the two.
    std::vector<std::string> block(std::string_view heading) {
        const std::vector<std::string> all = lines();
        // A heading is known only by the dashes on the line below it. The bound comes first
        // because the last line has none below.
        const auto is_heading = [&](std::size_t i) {
            return i + 1 < all.size() && all[i + 1] == DASHES;
        };
        // The text alone is not enough: the line must also have dashes under it, so a content line
        // that happens to read like the heading is passed over.
        std::size_t i = 0;
        while (i < all.size() && !(all[i] == heading && is_heading(i))) ++i;
        if (i == all.size()) return {"(no block " + std::string(heading) + ")"};
        std::vector<std::string> out;
        // Skips two lines, the heading and its dashes, then collects until the next heading or the
        // end of the report.
        for (i += 2; i < all.size() && !is_heading(i); ++i) out.push_back(all[i]);
        // Only a block with another one after it has a separator to drop, and just one line is
        // removed. A storage block without disks is collected as two empty lines, its own and the
        // separator, and comes back as one. The last block reaches the end of the report and is
        // left as it is.
        if (i < all.size() && !out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    static constexpr const char* DASHES = "-----------------------------------";
};

using Lines = std::vector<std::string>;

// The report for the unchanged fake laptop, compared character by character. Blocks are parted by
// one empty line, and the last line has no line break, so a change of wording, order or spacing in
// the view has to be made here too.
const char* const GOLDEN_REPORT =
    "MODEL & MAINBOARD\n"
    "-----------------------------------\n"
    "Product: ThinkBook 14 G6\n"
    "S/N: PF4XYZ12\n"
    "Board: LENOVO LNVNB161216\n"
    "\n"
    "GRAPHICS (GPU)\n"
    "-----------------------------------\n"
    "• AMD Radeon(TM) Graphics (VRAM: 0 GB)\n"
    "\n"
    "DISPLAY & CAMERA\n"
    "-----------------------------------\n"
    "Screen Size: 13.9 inch\n"
    "Resolution: 1920x1200\n"
    "Camera:\n"
    "• Integrated Camera\n"
    "\n"
    "PROCESSOR & RAM\n"
    "-----------------------------------\n"
    "CPU: AMD Ryzen 7 7730U with Radeon Graphics\n"
    "Total RAM: 16 GB\n"
    "\n"
    "STORAGE (PHYSICAL DISK)\n"
    "-----------------------------------\n"
    "• SSD 477 GB\n"
    "\n"
    "I/O PORTS & CONTROLLERS\n"
    "-----------------------------------\n"
    "• USB 3.0/3.1+ (xHCI) : 2 Units\n"
    "• USB 2.0 (EHCI) : 0 Units\n"
    "• USB Type-C : 1 Controller\n"
    "• LAN Port (RJ-45): Realtek PCIe GbE Family Controller";

}  // namespace

TEST(HardwareView, FullReportOperatingSystemAndButtons) {
    Laptop m;
    const views::View view = views::present(views::HARDWARE_VIEW, m.sources());
    ASSERT_EQ(view.cards.size(), 2u);
    EXPECT_EQ(view.cards[0].title, "HARDWARE INFORMATION");
    EXPECT_EQ(view.cards[0].status, "");
    EXPECT_EQ(view.cards[0].content, GOLDEN_REPORT);
    EXPECT_EQ(view.cards[1].title, "OPERATING SYSTEM");
    EXPECT_EQ(view.cards[1].content, "OS Name: Windows 11\nBuild: 10.0.22631");
    EXPECT_EQ(view.cards[1].status, "");

    ASSERT_TRUE(view.actions);
    EXPECT_EQ(view.actions->margin_x, 0);
    ASSERT_EQ(view.actions->buttons.size(), 2u);
    const auto& left = view.actions->buttons[0];
    const auto& right = view.actions->buttons[1];
    EXPECT_STREQ(left.text.c_str(), views::button_texts().hardware_left);
    EXPECT_EQ(left.side, views::Side::Left);
    EXPECT_EQ(left.launch.kind, views::Launch::Kind::SettingsPage);
    EXPECT_EQ(left.launch.target, "ms-settings:about");
    EXPECT_STREQ(right.text.c_str(), views::button_texts().hardware_right);
    EXPECT_EQ(right.side, views::Side::Right);
    EXPECT_EQ(right.launch.kind, views::Launch::Kind::Program);
    EXPECT_EQ(right.launch.target, "msinfo32.exe");
}

TEST(HardwareView, ReportHas32RowsAndReadsFreshEachTime) {
    Laptop m;
    std::string report = m.report();
    // 32 rows have 31 line breaks, since the last row ends without one.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 31);
    // The report was already built once, so finding the new model in the next one shows that the
    // view keeps no earlier answer.
    m.w.classes["Win32_ComputerSystem"][0].set("Model", text("Changed"));
    EXPECT_EQ(m.line("Product: "), "Product: Changed");
}

// Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2 again. 4293918720 is 1
// MiB short of 4 GiB and rounds to 4; read as a signed 32-bit number it is -1048576, which must
// give the same line. Null and zero mean shared memory, whereas half a GiB is a real size that
// merely rounds to 0. Text that is no number gives N/A.
TEST(HardwareView, VideoMemoryRoundsHalfToEven) {
    struct Case {
        Value ram;
        const char* line;
    } cases[] = {
        {fake::unsigned_number(GiB / 2), "• GPU (VRAM: 0 GB)"},
        {fake::unsigned_number(GiB), "• GPU (VRAM: 1 GB)"},
        {fake::unsigned_number(GiB + GiB / 2), "• GPU (VRAM: 2 GB)"},
        {fake::unsigned_number(2 * GiB + GiB / 2), "• GPU (VRAM: 2 GB)"},
        {fake::unsigned_number(4293918720u), "• GPU (VRAM: 4 GB)"},
        {number(-1048576), "• GPU (VRAM: 4 GB)"},  // the same uint32 handed over signed
        {text("8589934592"), "• GPU (VRAM: 8 GB)"},
        {Value{}, "• GPU (VRAM: Shared GB)"},
        {number(0), "• GPU (VRAM: Shared GB)"},
        {text("lots"), "• GPU (VRAM: N/A)"},
    };
    for (const auto& c : cases) {
        Laptop m;
        // Assigning the whole list removes the laptop's own adapter, so the block holds exactly
        // one line.
        m.w.classes["Win32_VideoController"] = {
            Instance{{"Name", text("GPU")}, {"AdapterRAM", c.ram}}};
        EXPECT_EQ(m.block("GRAPHICS (GPU)"), Lines{c.line}) << sysinfo::describe(c.ram);
    }
}

TEST(HardwareView, GraphicsBlockListsEveryAdapterAndNullNames) {
    Laptop m;
    // The second adapter has no Name property at all, which reads like a null and is written as
    // None. It still gets its own line with its memory.
    m.w.classes["Win32_VideoController"] = {
        Instance{{"Name", text("Intel(R) UHD Graphics")}, {"AdapterRAM", number(0)}},
        Instance{{"AdapterRAM", fake::unsigned_number(4 * GiB)}}};
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(m.block("GRAPHICS (GPU)"),
              (Lines{"• Intel(R) UHD Graphics (VRAM: Shared GB)", "• None (VRAM: 4 GB)"}));
    // The first adapter has no current resolution.
    EXPECT_EQ(m.line("Resolution: "), "Resolution: NonexNone");
}

// The unit is chosen before rounding: 999.5 GB is below 1000 and stays in GB although it prints as
// 1000, while 1000 GB becomes 1000 / 1024 = 0.98, shown as 1 TB. Terabytes round half to even as
// well: 1536 GB is 1.5 and gives 2, one byte less gives 1, 2560 GB is 2.5 and gives 2, and 3584 GB
// is 3.5 and gives 4. Media type 3 is HDD, 4 is SSD, and the other values tried, null included,
// give the neutral word Storage.
TEST(HardwareView, DiskCapacityAndType) {
    struct Case {
        Value media;
        std::uint64_t size;
        const char* line;
    } cases[] = {
        {number(4), 512110190592u, "• SSD 477 GB"},   // 476.94 GB
        {number(3), 1000204886016u, "• HDD 932 GB"},  // 931.51 GB
        {number(4), 999 * GiB + GiB / 2, "• SSD 1000 GB"},
        {number(4), 1000 * GiB, "• SSD 1 TB"},
        {number(4), 1536 * GiB - 1, "• SSD 1 TB"},
        {number(4), 1536 * GiB, "• SSD 2 TB"},
        {number(3), 2560 * GiB, "• HDD 2 TB"},
        {number(3), 3584 * GiB, "• HDD 4 TB"},
        {number(0), 256 * GiB, "• Storage 256 GB"},
        {number(5), 256 * GiB, "• Storage 256 GB"},
        {Value{}, 256 * GiB, "• Storage 256 GB"},
        {fake::unsigned_number(4), 64 * GiB, "• SSD 64 GB"},
    };
    for (const auto& c : cases) {
        Laptop m;
        m.w_storage.classes["MSFT_PhysicalDisk"] = {
            Instance{{"MediaType", c.media}, {"Size", fake::unsigned_number(c.size)}}};
        EXPECT_EQ(m.block("STORAGE (PHYSICAL DISK)"), Lines{c.line}) << c.size;
    }
}

TEST(HardwareView, StorageBlockSeveralDisksNoDisksAndDigitSizes) {
    Laptop m;
    // The first size is handed over as digits in a text and must give the same 477 GB as the
    // number does. The lines keep the order of the instances.
    m.w_storage.classes["MSFT_PhysicalDisk"] = {
        Instance{{"MediaType", number(4)}, {"Size", text("512110190592")}},
        Instance{{"MediaType", number(3)}, {"Size", fake::unsigned_number(2560 * GiB)}}};
    EXPECT_EQ(m.block("STORAGE (PHYSICAL DISK)"), (Lines{"• SSD 477 GB", "• HDD 2 TB"}));

    // No disk: the block holds one empty line.
    m.w_storage.classes["MSFT_PhysicalDisk"].clear();
    EXPECT_EQ(m.block("STORAGE (PHYSICAL DISK)"), Lines{""});
}

// Both guards: the optional connections unset, or only the storage query or one disk failing.
TEST(HardwareView, Guards) {
    const std::string admin = "• Storage info (Admin Required)";
    {
        Laptop m;
        // Without these two connections only the screen size and the storage block fall back; the
        // product line comes from the default connection and is unaffected.
        m.root_open = m.storage_open = false;
        EXPECT_EQ(m.line("Screen Size: "), "Screen Size: N/A");
        EXPECT_EQ(m.block("STORAGE (PHYSICAL DISK)"), Lines{admin});
        EXPECT_EQ(m.line("Product: "), "Product: ThinkBook 14 G6");  // the rest still shows
    }
    {
        Laptop m;
        // The storage failure must not reach the screen size, which is read over another
        // connection.
        m.w_storage.fail_class("MSFT_PhysicalDisk");
        EXPECT_EQ(m.block("STORAGE (PHYSICAL DISK)"), Lines{admin});
        EXPECT_EQ(m.line("Screen Size: "), "Screen Size: 13.9 inch");
    }
    {
        Laptop m;  // lines already built for earlier disks are dropped
        m.w_storage.classes["MSFT_PhysicalDisk"].insert(
            m.w_storage.classes["MSFT_PhysicalDisk"].begin(),
            Instance{{"MediaType", number(3)}, {"Size", fake::unsigned_number(1000 * GiB)}});
        // The disk without a size is added last, behind two readable ones. The block still shows
        // nothing but the admin line, so storage is reported either completely or not at all.
        m.w_storage.add("MSFT_PhysicalDisk", {{"MediaType", number(4)}, {"Size", Value{}}});
        EXPECT_EQ(m.block("STORAGE (PHYSICAL DISK)"), Lines{admin});
    }
    {
        Laptop m;
        // The reverse of the storage case above: the monitor query fails and the disks still show.
        m.w_root.fail_class("WmiMonitorBasicDisplayParams");
        EXPECT_EQ(m.line("Screen Size: "), "Screen Size: N/A");
        EXPECT_EQ(m.block("STORAGE (PHYSICAL DISK)"), Lines{"• SSD 477 GB"});
    }
}

TEST(HardwareView, ScreenSizeOfFirstMonitorWithAPhysicalSize) {
    struct Case {
        std::vector<std::pair<Value, Value>> monitors;
        const char* expected;
    } cases[] = {
        {{{number(34), number(19)}}, "15.3 inch"},
        {{{number(31), number(17)}}, "13.9 inch"},
        {{{number(53), number(30)}}, "24.0 inch"},
        {{{number(0), number(19)}, {number(53), number(30)}}, "24.0 inch"},
        {{{number(34), number(0)}, {Value{}, number(30)}, {number(31), number(17)}}, "13.9 inch"},
        {{{number(53), number(30)}, {number(34), number(19)}}, "24.0 inch"},
        {{{number(0), number(0)}}, "N/A"},
        {{}, "N/A"},
        {{{text("wide"), number(30)}}, "N/A"},
    };
    for (const auto& c : cases) {
        fake::Connection root;
        for (const auto& [width, height] : c.monitors)
            root.add("WmiMonitorBasicDisplayParams",
                     {{"MaxHorizontalImageSize", width}, {"MaxVerticalImageSize", height}});
        EXPECT_EQ(views::get_display_size(&root), c.expected);
    }
    // A missing connection is a valid argument and gives the same answer as a machine without
    // monitors.
    EXPECT_EQ(views::get_display_size(nullptr), "N/A");
}

// A monitor read with its EDID's millimetres (sysinfo/edid.h) shows them; the built-in one
// (VideoOutputTechnology 0x80000000) is the one described when it has a size.
TEST(HardwareView, ScreenSizeInMillimetresAndOfTheBuiltInMonitor) {
    constexpr std::uint64_t INTERNAL = 0x80000000u;
    struct Monitor {
        std::uint64_t width, height;  // centimetres, or millimetres where `mm`
        bool mm;
        const char* name;
        // Unset means that no connection row is added for this monitor, which is different from a
        // row with some external code.
        std::optional<std::uint64_t> output;  // VideoOutputTechnology; none: not listed
    };
    struct Case {
        std::vector<Monitor> monitors;
        const char* expected;
    } cases[] = {
        {{{344, 194, true, "panel", INTERNAL}}, "15.5 inch"},
        {{{527, 296, true, "monitor", 10}}, "23.8 inch"},
        // Docked: the external monitors come first; the panel is described.
        {{{53, 30, false, "dp", 10},
          {60, 34, false, "hdmi", 5},
          {34, 19, false, "panel", INTERNAL}},
         "15.3 inch"},
        {{{527, 296, true, "dp", 10}, {344, 194, true, "panel", INTERNAL}}, "15.5 inch"},
        // A built-in panel without a size, or none said to be built in: the first with one.
        {{{53, 30, false, "dp", 10}, {0, 0, false, "panel", INTERNAL}}, "24.0 inch"},
        {{{53, 30, false, "dp", std::nullopt}, {34, 19, false, "panel", std::nullopt}},
         "24.0 inch"},
        {{{53, 30, false, "dp", 5}, {34, 19, false, "panel", 6}}, "24.0 inch"},  // LVDS code
    };
    for (const auto& c : cases) {
        fake::Connection root;
        for (const auto& m : c.monitors) {
            Instance monitor{{"InstanceName", text(m.name)}};
            for (auto [property, size] : {std::pair{"MaxHorizontalImageSize", m.width},
                                          std::pair{"MaxVerticalImageSize", m.height}}) {
                sysinfo::Origin origin;
                // What marks a size as millimetres in this fake is the origin that carries the
                // centimetre value it replaced. Integer division gives that value: 344 mm becomes
                // 34. For a centimetre monitor the origin stays at its default.
                if (m.mm) origin.unmended = number(static_cast<std::int64_t>(size / 10));
                monitor.set(property, Value{size}, origin);
            }
            root.add("WmiMonitorBasicDisplayParams", monitor);
            // Both rows carry the same InstanceName, so a monitor's connection can be found by
            // name.
            if (m.output)
                root.add(
                    "WmiMonitorConnectionParams",
                    {{"InstanceName", text(m.name)}, {"VideoOutputTechnology", Value{*m.output}}});
        }
        EXPECT_EQ(views::get_display_size(&root), c.expected);
    }
    // The connections cannot be read: the first monitor with a size, as without them.
    fake::Connection root;
    root.add("WmiMonitorBasicDisplayParams", {{"InstanceName", text("dp")},
                                              {"MaxHorizontalImageSize", number(53)},
                                              {"MaxVerticalImageSize", number(30)}});
    // The monitor list is still readable when the connection list is not, so losing the second
    // costs only the preference for the built-in panel and not the size.
    root.fail_class("WmiMonitorConnectionParams");
    EXPECT_EQ(views::get_display_size(&root), "24.0 inch");
}

// A hybrid laptop lists its idle discrete GPU first: the resolution is the first controller's
// that has one.
TEST(HardwareView, ResolutionOfTheFirstControllerWithOne) {
    // Both halves have to be present and not zero for a controller to count: 1920 with a null
    // height is passed over in favour of 1366x768. If no controller qualifies, the line is still
    // written, with None for the nulls.
    struct Case {
        std::vector<std::pair<Value, Value>> modes;
        const char* expected;
    } cases[] = {
        {{{Value{}, Value{}}, {number(1920), number(1080)}}, "Resolution: 1920x1080"},
        {{{number(0), number(0)}, {number(2560), number(1600)}}, "Resolution: 2560x1600"},
        {{{number(1920), Value{}}, {number(1366), number(768)}}, "Resolution: 1366x768"},
        {{{number(3840), number(2160)}, {number(1920), number(1080)}}, "Resolution: 3840x2160"},
        {{{Value{}, Value{}}, {Value{}, Value{}}}, "Resolution: NonexNone"},  // none has one
    };
    for (const auto& c : cases) {
        Laptop m;
        m.w.classes["Win32_VideoController"].clear();
        for (const auto& [h, v] : c.modes)
            m.w.add("Win32_VideoController", {{"Name", text("GPU")},
                                              {"CurrentHorizontalResolution", h},
                                              {"CurrentVerticalResolution", v}});
        EXPECT_EQ(m.line("Resolution: "), c.expected);
    }
}

// Letter case does not matter, and each named controller here adds to exactly one of the two USB
// rows. Type-C is counted apart from them, so one Thunderbolt controller can raise both a USB row
// and the Type-C row. A Type-C count of zero is shown as Shared, while the USB rows show a plain
// 0.
TEST(HardwareView, UsbAndTypeCCounts) {
    struct Case {
        std::vector<const char*> names;
        const char *usb3, *usb2, *type_c;
    } cases[] = {
        {{"Intel(R) USB 3.20 eXtensible Host Controller - 1.20 (Microsoft)"}, "1", "0", "Shared"},
        {{"Standard XHCI controller"}, "1", "0", "Shared"},
        {{"Renesas xHci"}, "1", "0", "Shared"},
        {{"Standard Enhanced PCI to USB Host Controller"}, "0", "1", "Shared"},
        {{"Intel(R) USB 3.0 eXtensible Host Controller", "Intel(R) 7 Series/C216 EHCI #1"},
         "1",
         "1",
         "Shared"},
        {{"Thunderbolt(TM) Controller"}, "0", "1", "1"},  // Type-C, and by its words USB 2
        {{"THUNDERBOLT 4 USB 3.2 Controller"}, "1", "0", "1"},
        {{"USB Type C Port"}, "0", "1", "1"},
        {{"USB TypeC Port"}, "0", "1", "Shared"},  // "type c" only with its blank
        {{"USB Type-C Connector"}, "0", "1", "1"},
        // A USB4 host router carries USB 3 behind Type-C ports, as the Linux provider names it.
        {{"USB4(TM) Host Router"}, "1", "0", "1"},
        {{"USB4(TM) Host Router (Microsoft)", "USB4 Root Device Router (Microsoft)"},
         "2",
         "0",
         "2"},
        {{"Controller 13.1"}, "1", "0", "Shared"},  // keywords match inside longer numbers
        {{"USB 2.0 Root Hub"}, "0", "1", "Shared"},
        {{}, "0", "0", "Shared"},
    };
    for (const auto& c : cases) {
        Laptop m;
        m.w.classes["Win32_USBController"].clear();
        for (const char* name : c.names) m.w.add("Win32_USBController", {{"Name", text(name)}});
        const Lines io = m.block("I/O PORTS & CONTROLLERS");
        // Stops this test before the indexing below if the block has a different number of lines.
        ASSERT_EQ(io.size(), 4u);
        EXPECT_EQ(io[0], std::string("• USB 3.0/3.1+ (xHCI) : ") + c.usb3 + " Units");
        EXPECT_EQ(io[1], std::string("• USB 2.0 (EHCI) : ") + c.usb2 + " Units");
        EXPECT_EQ(io[2], std::string("• USB Type-C : ") + c.type_c + " Controller");
    }
}

TEST(HardwareView, UsbControllersWithoutNameAreLeftOutAndFailedQueryShowsNA) {
    Laptop m;
    // The nameless controller adds to neither row: one USB 3 unit and no USB 2 unit remain. With
    // an empty list instead of a failed query the rows would show counts of 0.
    m.w.classes["Win32_USBController"] = {Instance{{"Name", Value{}}},
                                          Instance{{"Name", text("USB xHCI")}}};
    EXPECT_EQ(m.line("• USB 3.0"), "• USB 3.0/3.1+ (xHCI) : 1 Units");
    EXPECT_EQ(m.line("• USB 2.0"), "• USB 2.0 (EHCI) : 0 Units");
    m.w.fail_class("Win32_USBController");
    // On failure N/A replaces the count together with its unit word. The LAN line comes from a
    // different class and stays.
    EXPECT_EQ(m.block("I/O PORTS & CONTROLLERS"),
              (Lines{"• USB 3.0/3.1+ (xHCI) : N/A", "• USB 2.0 (EHCI) : N/A", "• USB Type-C : N/A",
                     "• LAN Port (RJ-45): Realtek PCIe GbE Family Controller"}));
}

// The first adapter that passes wins. Its type must be exactly "Ethernet 802.3", including case,
// its name must not be null, and the name must not contain "virtual" in any case. The label
// changes too: "(RJ-45)" appears only when a port was found.
TEST(HardwareView, LanLine) {
    struct Adapter {
        Value type, name;
    };
    struct Case {
        std::vector<Adapter> adapters;
        const char* line;
    } cases[] = {
        {{{text("Ethernet 802.3"), text("Hyper-V Virtual Ethernet Adapter")},
          {text("Ethernet 802.3"), text("Intel(R) Ethernet Connection I219-V")}},
         "• LAN Port (RJ-45): Intel(R) Ethernet Connection I219-V"},
        {{{text("Ethernet 802.3"), text("VIRTUALBOX Host-Only")}}, "• LAN Port: Not detected"},
        {{{text("Ethernet 802.3"), text("VMware VIRTUAL Ethernet")}}, "• LAN Port: Not detected"},
        {{{text("Wireless"), text("Intel Wi-Fi 6")}, {Value{}, text("Wired")}},
         "• LAN Port: Not detected"},
        {{{text("ethernet 802.3"), text("Realtek")}}, "• LAN Port: Not detected"},  // exact type
        {{{text("Ethernet 802.3"), Value{}}, {text("Ethernet 802.3"), text("Realtek")}},
         "• LAN Port (RJ-45): Realtek"},
        {{}, "• LAN Port: Not detected"},
    };
    for (const auto& c : cases) {
        Laptop m;
        m.w.classes["Win32_NetworkAdapter"].clear();
        for (const auto& a : c.adapters)
            m.w.add("Win32_NetworkAdapter", {{"AdapterType", a.type}, {"Name", a.name}});
        const Lines io = m.block("I/O PORTS & CONTROLLERS");
        ASSERT_EQ(io.size(), 4u);
        EXPECT_EQ(io[3], c.line);
    }
}

// The adapter lists of real Windows machines (tests/fixtures/windows/network-adapters.txt,
// each naming its source): Wi-Fi cards, VPN TAP adapters, WAN miniports, Bluetooth PAN and
// the packet scheduler all report "Ethernet 802.3"; the LAN line names the wired port.
TEST(HardwareView, LanLineOfRealMachines) {
    std::ifstream in(std::string(TOVARO_FIXTURES) + "/windows/network-adapters.txt");
    // Without this, a fixture that cannot be opened would simply give no lines to loop over.
    ASSERT_TRUE(in);
    // An empty column stands for a null property, not for an empty text.
    auto field = [](const std::string& s) { return s.empty() ? Value{} : Value{s}; };
    auto fields = [](const std::string& line) {
        std::vector<std::string> out;
        std::stringstream parts(line);
        for (std::string part; std::getline(parts, part, '|');) out.push_back(part);
        // getline gives no last part when the line ends in the separator, so the empty column is
        // added by hand. An adapter line without a device id, "adapter|type|name|true|", splits
        // into four parts and gets its fifth here.
        if (!line.empty() && line.back() == '|') out.emplace_back();
        return out;
    };
    int machines = 0;
    // Each machine line builds a fresh laptop, so adapters of one machine cannot leak into the
    // next. The other kinds of line use the current laptop, so a machine line has to come before
    // them.
    std::optional<Laptop> m;
    std::string source;
    for (std::string line; std::getline(in, line);) {
        const auto f = fields(line);
        if (line.empty() || line[0] == '#') continue;
        if (f[0] == "machine") {
            m.emplace();
            m->w.classes["Win32_NetworkAdapter"].clear();
            source = f.at(2);
            ++machines;
        } else if (f[0] == "adapter") {
            ASSERT_EQ(f.size(), 5u) << line;
            // Three states are kept apart: an empty column is null, "true" is true and other text
            // is false.
            Value physical = f[3].empty() ? Value{} : Value{f[3] == "true"};
            m->w.add("Win32_NetworkAdapter", {{"AdapterType", field(f[1])},
                                              {"Name", field(f[2])},
                                              {"PhysicalAdapter", physical},
                                              {"PNPDeviceID", field(f[4])}});
        } else if (f[0] == "medium") {
            // The physical medium is stored on the root connection, not on the default one that
            // holds the adapters.
            m->w_root.add("MSNdis_PhysicalMediumType",
                          {{"InstanceName", Value{f.at(1)}},
                           {"NdisPhysicalMediumType", Value{std::uint64_t(std::stoul(f.at(2)))}}});
        } else if (f[0] == "lan") {
            // The view is presented when this line is reached, so in the fixture the expectation
            // has to follow the adapters and media of its machine. Index 3 is the LAN row, after
            // the three USB rows.
            EXPECT_EQ(m->block("I/O PORTS & CONTROLLERS").at(3), f.at(1)) << source;
        }
    }
    // A fixture holding nothing but comments would otherwise pass without checking anything.
    EXPECT_GT(machines, 0);
}

// A device counts as a camera by either sign: its service is "usbvideo", or its caption contains
// "Camera". Both are matched with case, so "USBVIDEO" and "camera module" find nothing. A device
// found by its service but without a caption is listed as None. With no match the line is N/A
// without a bullet.
TEST(HardwareView, Cameras) {
    struct Entity {
        Value service, caption;
    };
    struct Case {
        std::vector<Entity> entities;
        std::vector<const char*> lines;
    } cases[] = {
        {{{text("usbvideo"), Value{}}}, {"• None"}},
        {{{Value{}, text("Camera")}}, {"• Camera"}},
        {{{text("usbvideo"), text("HD Webcam")}, {text("Other"), text("IR Camera")}},
         {"• HD Webcam", "• IR Camera"}},
        {{{text("USBVIDEO"), text("Webcam")}, {Value{}, text("camera module")}}, {"N/A"}},
        {{}, {"N/A"}},
    };
    for (const auto& c : cases) {
        Laptop m;
        m.w.classes["Win32_PnPEntity"].clear();
        for (const auto& e : c.entities)
            m.w.add("Win32_PnPEntity", {{"Service", e.service}, {"Caption", e.caption}});
        // The block opens with lines from the laptop's monitor and video controller, which this
        // test leaves alone; only the lines after "Camera:" vary.
        Lines expected{"Screen Size: 13.9 inch", "Resolution: 1920x1200", "Camera:"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(m.block("DISPLAY & CAMERA"), expected);
    }
}

// The ideographic space, the no-break space and the line ending are trimmed. The zero width space
// is not white space in Unicode and stays. A serial made only of blanks becomes empty, while a
// null one gives N/A.
TEST(HardwareView, SerialNumberTrimmedOfUnicodeWhiteSpace) {
    struct Case {
        Value serial;
        const char* line;
    } cases[] = {
        {text("\xe3\x80\x80 PF4XYZ12\xc2\xa0\r\n"), "S/N: PF4XYZ12"},
        {text("\xe2\x80\x8bPF4\xe2\x80\x8b"), "S/N: \xe2\x80\x8bPF4\xe2\x80\x8b"},
        {text("   "), "S/N: "},
        {Value{}, "S/N: N/A"},
    };
    for (const auto& c : cases) {
        Laptop m;
        m.w.classes["Win32_BIOS"][0].set("SerialNumber", c.serial);
        EXPECT_EQ(m.line("S/N: "), c.line);
    }
}

// A null inside an instance that was found is written as None, in contrast to the null serial
// number above and to facts that cannot be read, which give N/A. The only controller lacks a
// height, so none qualifies and its values are printed as they are: 1920xNone.
TEST(HardwareView, NullsAreWrittenNone) {
    Laptop m;
    m.w.classes["Win32_ComputerSystem"][0].set("Model", Value{});
    m.w.classes["Win32_BaseBoard"][0].set("Manufacturer", Value{});
    m.w.classes["Win32_VideoController"][0].set("CurrentVerticalResolution", Value{});
    EXPECT_EQ(m.line("Product: "), "Product: None");
    EXPECT_EQ(m.line("Board: "), "Board: None LNVNB161216");
    EXPECT_EQ(m.line("Resolution: "), "Resolution: 1920xNone");
}

// A fact that cannot be read shows N/A; everything else still shows and nothing throws.
TEST(HardwareView, UnreadableFactsShowNotAvailable) {
    Laptop m;
    // Removing the class leaves no instance to read, whereas the processor query below fails
    // outright. Both end as N/A, and the serial number, read from another class, still shows.
    m.w.classes.erase("Win32_ComputerSystem");
    m.w.classes.erase("Win32_BaseBoard");
    m.w.fail_class("Win32_Processor");
    m.os.memory.reset();
    m.os.identity.reset();
    const views::View view = views::present(views::HARDWARE_VIEW, m.sources());
    EXPECT_EQ(m.block("MODEL & MAINBOARD"), (Lines{"Product: N/A", "S/N: PF4XYZ12", "Board: N/A"}));
    EXPECT_EQ(m.block("PROCESSOR & RAM"), (Lines{"CPU: N/A", "Total RAM: N/A"}));
    ASSERT_EQ(view.cards.size(), 2u);
    EXPECT_EQ(view.cards[1].content, "OS Name: N/A\nBuild: N/A");

    Laptop n;  // the second query of the video controllers reads the resolution
    // This depends on the order of the view's queries: the first lists the adapters, the second
    // reads the resolution. Swapping them or adding one in between would make a different line
    // fail.
    n.w.fail_on_query("Win32_VideoController", 2);
    const std::string report = n.report();
    // The line breaks on both sides make the search match a whole line and not a part of one.
    EXPECT_NE(report.find("\n• AMD Radeon(TM) Graphics (VRAM: 0 GB)\n"), std::string::npos);
    EXPECT_NE(report.find("\nResolution: N/A\n"), std::string::npos);
}

TEST(HardwareView, NoDefaultConnectionStillGivesTheReport) {
    Laptop m;
    views::MachineAccess s = m.sources();
    // Only this copy of the access loses its default connection; the laptop itself is unchanged.
    // Total RAM still shows, since it comes from the operating system source and not from a query.
    // The LAN line then reads N/A, which is not the "Not detected" of a list that was read and
    // held no port.
    s.w = nullptr;
    const views::View view = views::present(views::HARDWARE_VIEW, s);
    ASSERT_EQ(view.cards.size(), 2u);
    EXPECT_NE(view.cards[0].content.find("Product: N/A\n"), std::string::npos);
    EXPECT_NE(view.cards[0].content.find("Total RAM: 16 GB\n"), std::string::npos);
    EXPECT_NE(view.cards[0].content.find("\n• LAN Port: N/A"), std::string::npos);
}

TEST(HardwareView, QueriesNameTheirProperties) {
    Laptop m;
    views::present(views::HARDWARE_VIEW, m.sources());
    // Goes through the logs of the three connections, so a query that names no properties fails
    // here with its class in the message.
    for (auto* c : {&m.w, &m.w_root, &m.w_storage})
        for (const auto& q : c->queries) EXPECT_FALSE(q.properties.empty()) << q.class_name;
    EXPECT_EQ(m.w_storage.queries.at(0).properties,
              (std::vector<std::string>{"MediaType", "Size"}));
}
