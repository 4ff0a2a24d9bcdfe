#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "reader_test.h"
#include "sysinfo/linux/readers.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/present.h"
#include "views/views.h"

using namespace sysinfo;
using namespace sysinfo::lnx;
using lnxtest::fixture;
using lnxtest::ScratchTree;
using lnxtest::text_of;

namespace {

// The camera lines of the hardware view over the tree: what the window shows, by the view's
// own rule.
std::vector<std::string> camera_lines(const Root& root) {
    const auto w = connect_at("root\\cimv2", root);
    const views::MachineAccess sources{w.get(), nullptr, nullptr, nullptr};
    std::istringstream report(views::present(views::HARDWARE_VIEW, sources).cards.at(0).content);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(report, line) && line != "Camera:") {
    }
    while (std::getline(report, line) && !line.empty()) lines.push_back(line);
    return lines;
}

const Instance* find_entity(const Instances& entities, const std::string& device_id) {
    for (const auto& e : entities)
        if (text_of(e.get("DeviceID")) == device_id) return &e;
    return nullptr;
}

std::vector<std::string> names(const Instances& controllers) {
    std::vector<std::string> out;
    for (const auto& c : controllers) out.push_back(text_of(c.get("Name")));
    return out;
}

}  // namespace

TEST(PnpEntity, LaptopCameraCountsOnceAndItsParentIsAComposite) {
    auto entities = read_pnp_entities(fixture("laptop"));
    // Two video nodes and two uvcvideo interfaces, one camera.
    EXPECT_EQ(camera_lines(fixture("laptop")), (std::vector<std::string>{"• Integrated Camera"}));
    const Instance* camera = find_entity(entities, "USB\\3-6:1.0");
    ASSERT_TRUE(camera);
    EXPECT_EQ(text_of(camera->get("Service")), "usbvideo");
    const Instance* parent = find_entity(entities, "USB\\3-6");
    ASSERT_TRUE(parent);
    EXPECT_EQ(text_of(parent->get("Caption")), "USB Composite Device");

    // Other devices are there with their drivers and names.
    const Instance* gpu = find_entity(entities, "PCI\\0000:00:02.0");
    ASSERT_TRUE(gpu);
    EXPECT_EQ(text_of(gpu->get("Service")), "i915");
    const Instance* receiver = find_entity(entities, "USB\\3-2");
    ASSERT_TRUE(receiver);
    EXPECT_EQ(text_of(receiver->get("Caption")), "Logitech, Inc. Unifying Receiver");
    EXPECT_EQ(text_of(receiver->get("Service")), "usb");
    const Instance* hub = find_entity(entities, "USB\\usb3");
    ASSERT_TRUE(hub);
    EXPECT_EQ(text_of(hub->get("Caption")), "Linux Foundation 2.0 root hub");

    // PCI functions first in address order, then USB devices by bus and port.
    std::vector<std::string> ids;
    for (const auto& e : entities) ids.push_back(text_of(e.get("DeviceID")));
    auto at = [&](const char* id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_LT(at("PCI\\0000:00:02.0"), at("PCI\\0000:01:00.0"));
    EXPECT_LT(at("PCI\\0000:01:00.0"), at("USB\\usb1"));
    EXPECT_LT(at("USB\\usb3"), at("USB\\3-2"));
    EXPECT_LT(at("USB\\3-2"), at("USB\\3-6"));
    EXPECT_EQ(at("USB\\3-6") + 1, at("USB\\3-6:1.0"));
    EXPECT_LT(at("USB\\3-6:1.0"), at("USB\\usb4"));
}

TEST(PnpEntity, NoCameraOnTheDesktopAndNothingOnTheEmptyTree) {
    auto desktop = read_pnp_entities(fixture("desktop"));
    // The keyboard is no camera.
    EXPECT_EQ(camera_lines(fixture("desktop")), (std::vector<std::string>{"N/A"}));
    EXPECT_TRUE(find_entity(desktop, "USB\\1-3"));
    EXPECT_TRUE(read_pnp_entities(fixture("empty")).empty());
}

TEST(PnpEntity, CameraVariants) {
    const std::string cam = "/sys/bus/usb/devices/3-6";
    {
        // No product string: the database names the camera.
        ScratchTree tree("laptop");
        tree.remove(cam + "/product");
        EXPECT_EQ(camera_lines(tree.root()), (std::vector<std::string>{"• Integrated Camera"}));
        // Neither string nor database entry.
        tree.write(cam + "/idProduct", "b6ff\n");
        EXPECT_EQ(camera_lines(tree.root()), (std::vector<std::string>{"• USB Video Device"}));
    }
    {
        // uvcvideo not loaded: the camera is still one entity, without a service, and the
        // view still finds it by its name.
        ScratchTree tree("laptop");
        tree.remove(cam + ":1.0/driver");
        tree.remove(cam + ":1.1/driver");
        auto entities = read_pnp_entities(tree.root());
        const Instance* camera = find_entity(entities, "USB\\3-6:1.0");
        ASSERT_TRUE(camera);
        EXPECT_TRUE(is_null(camera->get("Service")));
        EXPECT_EQ(camera_lines(tree.root()), (std::vector<std::string>{"• Integrated Camera"}));
    }
    {
        // Junk in the interface class files: no video interface is recognised, so the device
        // is not a composite any more and its own name still names the camera, once.
        ScratchTree tree("laptop");
        tree.write(cam + ":1.0/bInterfaceClass", "zz\n");
        tree.write(cam + ":1.1/bInterfaceClass", "");
        tree.write("/sys/bus/usb/devices/3-2/idVendor", "\xff\xfe");
        auto entities = read_pnp_entities(tree.root());
        EXPECT_EQ(camera_lines(tree.root()),
                  (std::vector<std::string>{"• Chicony Electronics Co., Ltd Integrated Camera"}));
        EXPECT_FALSE(find_entity(entities, "USB\\3-2"));  // unreadable ids: left out
    }
}

TEST(UsbController, NamesCarryTheControllerKind) {
    EXPECT_EQ(
        names(read_usb_controllers(fixture("laptop"))),
        (std::vector<std::string>{// Already says xHCI: nothing added.
                                  "Intel Corporation Alder Lake PCH USB 3.2 xHCI Host Controller",
                                  "Intel Corporation Alder Lake PCH USB 2.0 EHCI Controller"}));
    // The database name does not say xHCI; the programming interface does.
    EXPECT_EQ(names(read_usb_controllers(fixture("desktop"))),
              (std::vector<std::string>{"Advanced Micro Devices, Inc. [AMD] VanGogh USB0 (xHCI)"}));
    EXPECT_TRUE(read_usb_controllers(fixture("empty")).empty());
}

TEST(UsbController, EveryProgrammingInterface) {
    struct Case {
        const char* klass;
        const char* device;  // 8086:xxxx
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"0x0c0300", "51ed",
         "Intel Corporation Alder Lake PCH USB 3.2 xHCI Host Controller (UHCI)"},
        {"0x0c0310", "51e2", "Intel Corporation Alder Lake PCH USB 2.0 EHCI Controller (OHCI)"},
        {"0x0c0320", "9a13", "Intel Corporation Tiger Lake-LP Thunderbolt 4 USB Controller (EHCI)"},
        {"0x0c0330", "9a13", "Intel Corporation Tiger Lake-LP Thunderbolt 4 USB Controller (xHCI)"},
        // USB4: counts as USB 3 and as Type-C, and keeps "Thunderbolt" from its name.
        {"0x0c0340", "463e",
         "Intel Corporation Alder Lake-P Thunderbolt 4 NHI #0 (USB4 Type-C, xHCI)"},
        {"0x0c0380", "9a13", "Intel Corporation Tiger Lake-LP Thunderbolt 4 USB Controller"},
        {"0x0c03fe", "9a13", std::nullopt},  // device-side controller: no host port
        {"0x0c0500", "9a13", std::nullopt},  // SMBus, not USB
    };
    ScratchTree tree("laptop");
    tree.remove("/sys/bus/pci/devices/0000:00:1a.0/uevent");  // the attribute files tell
    for (const auto& c : cases) {
        const std::string ehci = "/sys/bus/pci/devices/0000:00:1a.0";
        tree.write(ehci + "/class", std::string(c.klass) + "\n");
        tree.write(ehci + "/device", std::string("0x") + c.device + "\n");
        auto controllers = names(read_usb_controllers(tree.root()));
        std::vector<std::string> expected{
            "Intel Corporation Alder Lake PCH USB 3.2 xHCI Host Controller"};
        if (c.name) expected.push_back(*c.name);
        EXPECT_EQ(controllers, expected) << c.klass;
    }
}
