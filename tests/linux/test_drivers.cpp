// Win32_PnPSignedDriver: every bound device once, with a readable name and its driver's version.
#include <gtest/gtest.h>

#include <map>

#include "reader_test.h"
#include "sysinfo/linux/readers.h"

namespace {

using lnxtest::ScratchTree;
using lnxtest::text_of;
namespace lnx = sysinfo::lnx;

// DeviceID -> (DeviceName, DriverVersion)
std::map<std::string, std::pair<std::string, std::string>> by_id(const lnx::Root& root) {
    // Collects the drivers by DeviceID, so the tests can look up a device without depending on the
    // reader's order.
    std::map<std::string, std::pair<std::string, std::string>> out;
    for (const auto& d : lnx::read_signed_drivers(root)) {
        // try_emplace keeps the first entry and reports a second one with the same id through
        // fresh. The check is an EXPECT because gtest's fatal assertions can only return from a
        // void function. A null name or version is stored as the marked text that text_of gives.
        auto [it, fresh] = out.try_emplace(text_of(d.get("DeviceID")), text_of(d.get("DeviceName")),
                                           text_of(d.get("DriverVersion")));
        EXPECT_TRUE(fresh) << "listed twice: " << it->first;
    }
    return out;
}

// The version is the module's own where it has one, such as "3.2.6-k" for the network card, and
// otherwise the running kernel's release, as for the Wi-Fi card and the SCSI disk.
TEST(SignedDrivers, LaptopDevicesWithModuleVersionsOrTheKernelRelease) {
    auto drivers = by_id(lnxtest::fixture("laptop"));
    using Entry = std::pair<std::string, std::string>;
    // operator[] adds an empty pair for an id that was not listed, so a lost device shows up as a
    // readable mismatch rather than an exception. This is why the map is not const.
    EXPECT_EQ(drivers["pci/0000:00:1f.6"],
              Entry("Intel Corporation Ethernet Connection (13) I219-LM", "3.2.6-k"));
    EXPECT_EQ(drivers["pci/0000:00:14.3"],
              Entry("Intel Corporation Wi-Fi 6 AX201 160MHz", "6.1.0-18-amd64"));
    EXPECT_EQ(drivers["pci/0000:02:00.0"],
              Entry("Samsung Electronics Co Ltd NVMe SSD Controller PM9A1/PM9A3/980PRO", "1.0"));
    EXPECT_EQ(drivers["pci/0000:00:17.0"],
              Entry("Intel Corporation Alder Lake-P SATA AHCI Controller", "3.0"));
    EXPECT_EQ(drivers["scsi/0:0:0:0"], Entry("ATA WDC WD10SPZX-21Z", "6.1.0-18-amd64"));
    // count is used for the unbound devices because it does not insert the id, which would make
    // the loop over the names below fail.
    EXPECT_EQ(drivers.count("scsi/host0"), 0u);  // no driver bound
    EXPECT_EQ(drivers.count("pci/0000:00:06.0"), 0u);
    for (const auto& [id, entry] : drivers) EXPECT_FALSE(entry.first.empty()) << id;
}

// The PCI function and the virtio device on top of it are separate entries, each with its own name
// and its own driver's version.
TEST(SignedDrivers, DesktopVirtioAndBuiltInDriverVersions) {
    auto drivers = by_id(lnxtest::fixture("desktop"));
    using Entry = std::pair<std::string, std::string>;
    EXPECT_EQ(drivers["virtio/virtio1"], Entry("Virtio block device", "6.8.0-31-generic"));
    // virtio-pci is built in (no module link) but has /sys/module/virtio_pci/version.
    EXPECT_EQ(drivers["pci/0000:00:07.0"], Entry("Red Hat, Inc. Virtio 1.0 block device", "1"));
    EXPECT_TRUE(by_id(lnxtest::fixture("empty")).empty());
}

// The id carries the bus, so the alias could appear under another id and pass the duplicate check
// in by_id. Counting by device name catches that.
TEST(SignedDrivers, ADeviceSeenOnTwoBusesIsListedOnce) {
    ScratchTree tree("laptop");
    // The target resolves from the link's folder: three levels up from /sys/bus/platform/devices
    // is /sys, so the alias leads to the same device folder as the PCI entry.
    tree.symlink("/sys/bus/platform/devices/alias-of-nic",
                 "../../../devices/pci0000:00/0000:00:1f.6");
    auto drivers = lnx::read_signed_drivers(tree.root());
    int seen = 0;
    for (const auto& d : drivers)
        if (text_of(d.get("DeviceName")) == "Intel Corporation Ethernet Connection (13) I219-LM")
            ++seen;
    EXPECT_EQ(seen, 1);
}

TEST(SignedDrivers, NamesFromHintsWhenNoDatabaseKnowsTheDevice) {
    // The tree starts empty and holds no id database, so each name has to come from the device's
    // own files or from its bus and folder name.
    ScratchTree tree;
    tree.write("/proc/sys/kernel/osrelease", "6.9.1-test\n");
    // Builds one bound device the way sysfs links it and returns its folder under /sys/devices,
    // where the caller adds the attribute files. Links may be made before their targets exist. The
    // driver link is what makes the device count as bound.
    auto device = [&](const std::string& bus, const std::string& name, const std::string& driver) {
        std::string dir = "/sys/devices/" + bus + "/" + name;
        tree.symlink("/sys/bus/" + bus + "/devices/" + name,
                     "../../../devices/" + bus + "/" + name);
        tree.mkdir("/sys/bus/" + bus + "/drivers/" + driver);
        tree.symlink(dir + "/driver", "../../../bus/" + bus + "/drivers/" + driver);
        // As sysfs links them both ways: the driver's folder names the device too.
        tree.symlink("/sys/bus/" + bus + "/drivers/" + driver + "/" + name,
                     "../../../../devices/" + bus + "/" + name);
        tree.symlink(dir + "/subsystem", "../../../bus/" + bus);
        return dir;
    };
    tree.write(device("platform", "serial8250", "serial8250") + "/modalias",
               "platform:serial8250\n");
    tree.write(device("acpi", "PNP0C0A:00", "battery") + "/modalias", "acpi:PNP0C0A:\n");
    tree.write(device("pnp", "00:01", "serial") + "/id", "PNP0501\n");
    tree.write(device("hid", "0003:046D:C52B.0001", "logitech-djreceiver") + "/uevent",
               "DRIVER=logitech-djreceiver\nHID_NAME=Logitech USB Receiver\n");
    tree.write(device("i2c", "i2c-ELAN0678:00", "i2c_hid_acpi") + "/name", "ELAN0678:00\n");
    // The hexadecimal digits after "d" are the virtio device type: 00000001 is a network device,
    // while 000000FF has no known name and is shown in decimal as type 255.
    tree.write(device("virtio", "virtio0", "virtio_net") + "/modalias",
               "virtio:d00000001v00001AF4\n");
    tree.write(device("virtio", "virtio7", "mystery") + "/modalias", "virtio:d000000FFv00001AF4\n");
    // No attribute files and an unknown bus: the name falls back to the capitalised bus name and
    // the device's folder name, "Weird device thing0".
    device("weird", "thing0", "x");
    std::string pci = device("pci", "0000:00:1e.0", "mei_me");
    // With no database entry the two ids themselves become the name, without their 0x prefix: "PCI
    // device abcd:1234".
    tree.write(pci + "/vendor", "0xabcd\n").write(pci + "/device", "0x1234\n");
    tree.mkdir("/sys/module/mei_me");
    tree.symlink("/sys/bus/pci/drivers/mei_me/module", "../../../../module/mei_me");
    tree.write("/sys/module/mei_me/version", "\n");  // empty: the kernel release stands in

    // All nine devices expect the same version, since none has a usable module version and the
    // release written above stands in.
    auto drivers = by_id(tree.root());
    using Entry = std::pair<std::string, std::string>;
    const std::string k = "6.9.1-test";
    EXPECT_EQ(drivers["platform/serial8250"], Entry("Platform device serial8250", k));
    EXPECT_EQ(drivers["acpi/PNP0C0A:00"], Entry("ACPI device PNP0C0A", k));
    EXPECT_EQ(drivers["pnp/00:01"], Entry("PnP device PNP0501", k));
    EXPECT_EQ(drivers["hid/0003:046D:C52B.0001"], Entry("Logitech USB Receiver", k));
    EXPECT_EQ(drivers["i2c/i2c-ELAN0678:00"], Entry("ELAN0678:00", k));
    EXPECT_EQ(drivers["virtio/virtio0"], Entry("Virtio network device", k));
    EXPECT_EQ(drivers["virtio/virtio7"], Entry("Virtio device type 255", k));
    EXPECT_EQ(drivers["weird/thing0"], Entry("Weird device thing0", k));
    EXPECT_EQ(drivers["pci/0000:00:1e.0"], Entry("PCI device abcd:1234", k));
}

// Removing the release affects only drivers that depended on it: the Wi-Fi card's version becomes
// null, not an empty text, while the network card keeps its module's version.
TEST(SignedDrivers, WithoutAKernelReleaseTheVersionIsNull) {
    ScratchTree tree("laptop");
    tree.remove("/proc/sys/kernel/osrelease");
    for (const auto& d : lnx::read_signed_drivers(tree.root())) {
        auto id = text_of(d.get("DeviceID"));
        if (id == "pci/0000:00:14.3") {
            EXPECT_TRUE(sysinfo::is_null(d.get("DriverVersion")));
        } else if (id == "pci/0000:00:1f.6") {
            EXPECT_EQ(text_of(d.get("DriverVersion")), "3.2.6-k");
        }
    }
}

// Uses the real root, so it can check only what holds on any machine. A running kernel has a
// release, so no bound device should be left with a null version.
TEST(SignedDrivers, LiveMachineGivesEveryBoundDeviceAName) {
    for (const auto& d : lnx::read_signed_drivers(lnx::Root{"/"})) {
        EXPECT_FALSE(text_of(d.get("DeviceName")).empty()) << text_of(d.get("DeviceID"));
        EXPECT_FALSE(sysinfo::is_null(d.get("DriverVersion"))) << text_of(d.get("DeviceID"));
    }
}

}  // namespace
