#include <gtest/gtest.h>

#include <map>

#include "reader_test.h"
#include "sysinfo/linux/gpu.h"
#include "sysinfo/linux/readers.h"

using namespace sysinfo;
using namespace sysinfo::lnx;
using lnxtest::fixture;
using lnxtest::ScratchTree;
using lnxtest::text_of;

namespace {

// Stands in for the DRM ioctls: the running modes per card.
GpuProbes fake_modes(std::map<std::string, std::vector<ConnectorMode>> modes) {
    GpuProbes probes;
    probes.current_modes = [modes](const std::string& card) {
        auto it = modes.find(card);
        return it == modes.end() ? std::vector<ConnectorMode>{} : it->second;
    };
    return probes;
}

}  // namespace

TEST(VideoController, LaptopHasBothGpusInAddressOrderWithoutVram) {
    auto gpus = read_video_controllers(fixture("laptop"));
    ASSERT_EQ(gpus.size(), 2u);
    EXPECT_EQ(text_of(gpus[0].get("Name")),
              "Intel Corporation Alder Lake-P GT2 [Iris Xe Graphics]");
    // The 0x0302 3D controller counts as a video controller too; its subsystem entry names it.
    EXPECT_EQ(text_of(gpus[1].get("Name")),
              "NVIDIA Corporation GA107M [GeForce RTX 3050 Ti Mobile]");
    for (const auto& gpu : gpus) {
        // Integrated: no memory of its own. NVIDIA: no NVML for a fixture tree. Neither may
        // fall back to a BAR size.
        EXPECT_TRUE(is_null(gpu.get("AdapterRAM"))) << text_of(gpu.get("Name"));
        // No /dev/dri under the tree: the running mode is unknown, not the preferred one.
        EXPECT_TRUE(is_null(gpu.get("CurrentHorizontalResolution")));
        EXPECT_TRUE(is_null(gpu.get("CurrentVerticalResolution")));
    }
}

TEST(VideoController, ResolutionIsTheRunningModeNotThePreferredOne) {
    // The panel prefers 2880x1800 (first line of its modes file) but runs at 1920x1200.
    auto gpus =
        read_video_controllers(fixture("laptop"), fake_modes({{"card0", {{"eDP-1", 1920, 1200}}}}));
    ASSERT_EQ(gpus.size(), 2u);
    EXPECT_EQ(as_unsigned(gpus[0].get("CurrentHorizontalResolution")), 1920u);
    EXPECT_EQ(as_unsigned(gpus[0].get("CurrentVerticalResolution")), 1200u);
    EXPECT_TRUE(is_null(gpus[1].get("CurrentHorizontalResolution")));  // drives no display

    // Two screens on one card: the first active connector the driver lists; zero sizes skipped.
    auto desktop = read_video_controllers(
        fixture("desktop"),
        fake_modes({{"card0", {{"DP-2", 0, 0}, {"DP-1", 2560, 1440}, {"HDMI-A-1", 3840, 2160}}}}));
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(as_unsigned(desktop[0].get("CurrentHorizontalResolution")), 2560u);
    EXPECT_EQ(as_unsigned(desktop[0].get("CurrentVerticalResolution")), 1440u);

    // A laptop with an external monitor the driver lists first: the built-in panel's mode,
    // the display whose size the view shows beside it.
    for (const char* panel : {"eDP-1", "LVDS-1", "DSI-1"}) {
        auto docked = read_video_controllers(
            fixture("laptop"),
            fake_modes(
                {{"card0", {{"DP-1", 1920, 1200}, {"HDMI-A-1", 2560, 1440}, {panel, 1366, 768}}}}));
        EXPECT_EQ(as_unsigned(docked[0].get("CurrentHorizontalResolution")), 1366u) << panel;
        EXPECT_EQ(as_unsigned(docked[0].get("CurrentVerticalResolution")), 768u) << panel;
    }
}

TEST(VideoController, AmdgpuVramFromSysfs) {
    auto gpus = read_video_controllers(fixture("desktop"));
    ASSERT_EQ(gpus.size(), 1u);
    EXPECT_EQ(text_of(gpus[0].get("Name")),
              "Advanced Micro Devices, Inc. [AMD/ATI] Radeon RX 6900 XT");
    EXPECT_EQ(as_unsigned(gpus[0].get("AdapterRAM")), 17163091968u);  // above 4 GiB, not clipped
}

TEST(VideoController, DriverMemoryProbeIsAskedForI915AndNvidia) {
    GpuProbes probes;
    std::vector<std::string> asked;
    probes.device_memory = [&](const PciFunction& gpu, const std::optional<std::string>& card) {
        asked.push_back(gpu.address + "/" + card.value_or("-"));
        return gpu.driver == "nvidia" ? std::optional<std::uint64_t>(4294967296u) : std::nullopt;
    };
    auto gpus = read_video_controllers(fixture("laptop"), probes);
    ASSERT_EQ(gpus.size(), 2u);
    EXPECT_TRUE(is_null(gpus[0].get("AdapterRAM")));
    EXPECT_EQ(as_unsigned(gpus[1].get("AdapterRAM")), 4294967296u);
    EXPECT_EQ(asked, (std::vector<std::string>{"0000:00:02.0/card0", "0000:01:00.0/card1"}));
}

TEST(VideoController, BrokenFilesNeverCrash) {
    ScratchTree tree("desktop");
    const std::string gpu = "/sys/bus/pci/devices/0000:0b:00.0";
    // The ids and class from the uevent, the attribute files where it lacks any of them.
    tree.write(gpu + "/uevent",
               "DRIVER=amdgpu\nPCI_CLASS=30000\nPCI_ID=1002:7FFE\nPCI_SUBSYS_ID=1002:0E3A\n");
    EXPECT_EQ(text_of(first(read_video_controllers(tree.root())).get("Name")),
              "Advanced Micro Devices, Inc. [AMD/ATI] PCI device 1002:7ffe");
    for (const char* junk : {"PCI_CLASS=30000\nPCI_ID=1002:7FFEE\nPCI_SUBSYS_ID=1002:0E3A\n",
                             "PCI_CLASS=3000000\nPCI_ID=1002:7FFE\nPCI_SUBSYS_ID=1002:0E3A\n",
                             "PCI_CLASS=30000\nPCI_ID=1002:7FFE\n", "PCI_ID=:\n", ""}) {
        tree.write(gpu + "/uevent", junk);
        EXPECT_EQ(text_of(first(read_video_controllers(tree.root())).get("Name")),
                  "Advanced Micro Devices, Inc. [AMD/ATI] Radeon RX 6900 XT")
            << junk;
    }
    tree.remove(gpu + "/uevent");
    tree.write(gpu + "/mem_info_vram_total", "lots\n");
    auto gpus = read_video_controllers(tree.root());
    ASSERT_EQ(gpus.size(), 1u);
    EXPECT_TRUE(is_null(gpus[0].get("AdapterRAM")));
    tree.write(gpu + "/mem_info_vram_total", "0\n");
    EXPECT_TRUE(is_null(first(read_video_controllers(tree.root())).get("AdapterRAM")));

    // Unknown to the database: the ids stand in for the name.
    tree.write(gpu + "/device", "0x7fff\n");
    EXPECT_EQ(text_of(first(read_video_controllers(tree.root())).get("Name")),
              "Advanced Micro Devices, Inc. [AMD/ATI] PCI device 1002:7fff");

    // A function whose class cannot be read is no GPU.
    tree.write(gpu + "/class", "");
    EXPECT_TRUE(read_video_controllers(tree.root()).empty());
    tree.write(gpu + "/class", "0x03zz00");
    EXPECT_TRUE(read_video_controllers(tree.root()).empty());

    EXPECT_TRUE(read_video_controllers(fixture("empty")).empty());
}
