// The hardware classes as the views receive them: through a connection on a fixture root,
// with only the properties the views name.
#include <gtest/gtest.h>

#include "reader_test.h"
#include "sysinfo/linux/readers.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/present.h"
#include "views/views.h"

using namespace sysinfo;
using namespace sysinfo::lnx;
using lnxtest::fixture;
using lnxtest::text_of;

namespace {

// Looks at the type held, so a null or a number fails, while an empty string still counts as text.
bool is_text(const Value& v) { return std::holds_alternative<std::string>(v); }
// True when as_unsigned can give the value as an unsigned number, whatever integer type it is
// stored in.
bool is_whole(const Value& v) { return as_unsigned(v).has_value(); }

// Constant answers for the facts that a fixture tree does not supply, so the view's text does not
// depend on the machine running the tests.
class FixedOsFacts : public OsFacts {
  public:
    // 16 GiB in bytes, 17179869184. The ull suffix is needed because the shift would overflow a
    // 32-bit int.
    std::uint64_t total_physical_memory() override { return 16ull << 30; }
    OsIdentity os_identity() override { return {"Debian GNU/Linux", "12", "6.1.0-13-amd64"}; }
    std::string host_name() override { return "box"; }
    std::string host_ipv4(const std::string&) override { return "192.0.2.1"; }
};

}  // namespace

// Checks the types and counts that the views rely on, not the texts, which the view tests below
// cover.
TEST(HardwareClasses, ShapesThroughTheConnection) {
    auto w = connect_at("root\\cimv2", fixture("laptop"));
    auto w_root = connect_at("root\\wmi", fixture("laptop"));

    // Exactly one property comes back although the reader may know more, so a view must name each
    // property that it wants to read.
    auto system = w->instances("Win32_ComputerSystem", {"Model"});
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0].properties().size(), 1u);  // only what was asked for
    EXPECT_TRUE(is_text(system[0].get("Model")));
    // The temporary list lives until the end of the full expression, so the value taken from its
    // first instance is still valid inside is_text.
    EXPECT_TRUE(is_text(first(w->instances("Win32_BIOS", {"SerialNumber"})).get("SerialNumber")));
    auto board = w->instances("Win32_BaseBoard", {"Manufacturer", "Product"});
    ASSERT_EQ(board.size(), 1u);
    EXPECT_TRUE(is_text(board[0].get("Manufacturer")) && is_text(board[0].get("Product")));
    EXPECT_TRUE(is_text(first(w->instances("Win32_Processor", {"Name"})).get("Name")));

    // The query names every property the view uses, but only Name has to be text for both
    // adapters.
    auto gpus = w->instances(
        "Win32_VideoController",
        {"Name", "AdapterRAM", "CurrentHorizontalResolution", "CurrentVerticalResolution"});
    ASSERT_EQ(gpus.size(), 2u);
    for (const auto& gpu : gpus) EXPECT_TRUE(is_text(gpu.get("Name")));

    auto entities = w->instances("Win32_PnPEntity", {"Service", "Caption"});
    // The filter tests Service although only Caption is requested, so filtering has to happen
    // before the properties are cut down to the requested ones.
    auto cameras =
        w->instances("Win32_PnPEntity", {"Caption"}, Filter{"Service", std::string("usbvideo")});
    // The laptop's camera must match once, however many interfaces or video nodes it has. The
    // unfiltered list has to be longer, which shows that the filter removed something.
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(text_of(cameras[0].get("Caption")), "Integrated Camera");
    EXPECT_GT(entities.size(), cameras.size());

    for (const auto& usb : w->instances("Win32_USBController", {"Name"}))
        EXPECT_TRUE(is_text(usb.get("Name")));

    // The monitor class belongs to the root\wmi namespace, so it is read through the second
    // connection and not through root\cimv2.
    auto monitors = w_root->instances("WmiMonitorBasicDisplayParams",
                                      {"MaxHorizontalImageSize", "MaxVerticalImageSize"});
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_TRUE(is_whole(monitors[0].get("MaxHorizontalImageSize")));
    EXPECT_TRUE(is_whole(monitors[0].get("MaxVerticalImageSize")));
}

// Runs the whole path from fixture files through the readers, connections and view to the final
// text, with all four sources supplied.
TEST(HardwareClasses, HardwareViewOnTheDesktopTree) {
    auto w = connect_at("root\\cimv2", fixture("desktop"));
    auto w_root = connect_at("root\\wmi", fixture("desktop"));
    auto w_storage = connect_at("root\\Microsoft\\Windows\\Storage", fixture("desktop"));
    FixedOsFacts os;
    views::View view =
        views::present(views::HARDWARE_VIEW, {w.get(), w_root.get(), w_storage.get(), &os});
    std::string text = views::view_text(view);
    // Each line is searched for by itself, so other parts of the report can change freely. The
    // closing newline makes the match reach the end of the line: "0 Units" with more text after it
    // would fail.
    for (const char* line : {
             "Product: To Be Filled By O.E.M.\n",
             "Board: ASRock X570 Phantom Gaming 4\n",
             "• Advanced Micro Devices, Inc. [AMD/ATI] Radeon RX 6900 XT (VRAM: 16 GB)\n",
             "Screen Size: 24.0 inch\n",
             "Camera:\nN/A\n",
             "CPU: AMD Ryzen 9 5900X 12-Core Processor\n",
             "• USB 3.0/3.1+ (xHCI) : 1 Units\n",
             "• USB 2.0 (EHCI) : 0 Units\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- in ---\n" << text;
    }
}

// The storage source is null here, and the rest of the report must still be complete. The laptop
// has one controller of each USB kind, where the desktop has only xHCI.
TEST(HardwareClasses, HardwareViewOnTheLaptopTree) {
    auto w = connect_at("root\\cimv2", fixture("laptop"));
    auto w_root = connect_at("root\\wmi", fixture("laptop"));
    FixedOsFacts os;
    std::string text = views::view_text(
        views::present(views::HARDWARE_VIEW, {w.get(), w_root.get(), nullptr, &os}));
    for (const char* line : {
             "S/N: PF3XK2LM\n",
             "• Intel Corporation Alder Lake-P GT2 [Iris Xe Graphics] (VRAM: Shared GB)\n",
             "Screen Size: 15.3 inch\n",
             "Camera:\n• Integrated Camera\n\n",  // once, and nothing else named Camera
             "• USB 3.0/3.1+ (xHCI) : 1 Units\n",
             "• USB 2.0 (EHCI) : 1 Units\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- in ---\n" << text;
    }
}

// The fixtures hold only known layouts; this runs the same readers on the real root, where files
// may be absent or unreadable, and an exception from one of them fails the test.
TEST(HardwareClasses, LiveMachineReadersDoNotThrow) {
    const Root live{"/"};
    // Only the single system and at least one processor are required, because a machine can lack a
    // GPU, USB controller or monitor. The other counts are just printed to help read the test log.
    EXPECT_NO_THROW({
        auto system = read_computer_system(live);
        auto bios = read_bios(live);
        auto board = read_base_board(live);
        auto cpus = read_processors(live);
        auto gpus = read_video_controllers(live);
        auto entities = read_pnp_entities(live);
        auto usb = read_usb_controllers(live);
        auto monitors = read_monitor_params(live);
        EXPECT_EQ(system.size(), 1u);
        EXPECT_FALSE(cpus.empty());
        std::cout << "live: " << system.size() << " system, " << cpus.size() << " processor(s) \""
                  << text_of(cpus[0].get("Name")) << "\", " << gpus.size() << " GPU(s), "
                  << entities.size() << " PnP entities, " << usb.size() << " USB controller(s), "
                  << monitors.size() << " monitor(s)\n";
    });
}
