#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "reader_test.h"
#include "sysinfo/linux/device_names.h"

using lnxtest::fixture;
using lnxtest::ScratchTree;
using sysinfo::lnx::DeviceNames;
using sysinfo::lnx::Root;

TEST(DeviceNames, LooksUpVendorsDevicesAndSubsystemsInTheFixtureDatabase) {
    DeviceNames names(fixture("laptop"));
    EXPECT_EQ(names.pci_vendor(0x8086), "Intel Corporation");
    EXPECT_EQ(names.pci_vendor(0x1002), "Advanced Micro Devices, Inc. [AMD/ATI]");
    EXPECT_EQ(names.pci_device(0x10de, 0x25a0), "GA107M [GeForce RTX 3050 Ti Mobile]");
    EXPECT_EQ(names.pci_device(0x8086, 0x46a6), "Alder Lake-P GT2 [Iris Xe Graphics]");
    // The last device of the last vendor, right before the class section.
    EXPECT_EQ(names.pci_device(0x8086, 0x9a13), "Tiger Lake-LP Thunderbolt 4 USB Controller");
    // Subsystem entry when it exists, the device's own name otherwise.
    EXPECT_EQ(names.pci_device(0x1002, 0x73bf, 0x1002, 0x0e3a), "Radeon RX 6900 XT");
    EXPECT_EQ(names.pci_device(0x1002, 0x73bf, 0x1002, 0x9999),
              "Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]");
    // A subsystem id that belongs to a different device of the same vendor is not borrowed.
    EXPECT_EQ(names.pci_device(0x8086, 0x51ed, 0x8086, 0x0094),
              "Alder Lake PCH USB 3.2 xHCI Host Controller");
    EXPECT_EQ(names.usb_vendor(0x04f2), "Chicony Electronics Co., Ltd");
    EXPECT_EQ(names.usb_product(0x046d, 0xc52b), "Unifying Receiver");
    EXPECT_EQ(names.usb_product(0x1d6b, 0x0003), "3.0 root hub");
}

TEST(DeviceNames, UnknownIdsAndOtherSectionsGiveNothing) {
    DeviceNames names(fixture("laptop"));
    EXPECT_EQ(names.pci_vendor(0xabcd), std::nullopt);
    EXPECT_EQ(names.pci_device(0x8086, 0xffff), std::nullopt);
    EXPECT_EQ(names.pci_device(0xabcd, 0x46a6), std::nullopt);
    // "0002" occurs as a device id (1d6b:0002) but is no vendor.
    EXPECT_EQ(names.usb_vendor(0x0002), std::nullopt);
    // Class lines ("C 0c", "\t03  USB controller") and HID usage lines are not devices.
    EXPECT_EQ(names.pci_device(0x8086, 0x0003), std::nullopt);
    EXPECT_EQ(names.usb_product(0x1d6b, 0x0001), "1.1 root hub");
    EXPECT_EQ(names.usb_product(0x1d6b, 0x0009), std::nullopt);
    // A pci id is not looked up in the usb database and the other way round.
    EXPECT_EQ(names.usb_vendor(0x8086), std::nullopt);
    EXPECT_EQ(names.pci_vendor(0x046d), std::nullopt);
}

TEST(DeviceNames, MissingDatabaseGivesNothing) {
    DeviceNames names(fixture("empty"));
    EXPECT_EQ(names.pci_vendor(0x8086), std::nullopt);
    EXPECT_EQ(names.pci_device(0x8086, 0x46a6), std::nullopt);
    EXPECT_EQ(names.usb_product(0x046d, 0xc52b), std::nullopt);
}

TEST(DeviceNames, FallsBackToHwdata) {
    ScratchTree tree;
    tree.write("/usr/share/hwdata/pci.ids", "8086  Intel Corporation\n\t46a6  GT2\n");
    tree.write("/usr/share/misc/pci.ids", "");  // an empty file is no database
    DeviceNames names(tree.root());
    EXPECT_EQ(names.pci_device(0x8086, 0x46a6), "GT2");
}

TEST(DeviceNames, ReadsEachFileOnceOnFirstLookup) {
    ScratchTree tree;
    DeviceNames names(tree.root());  // nothing there yet: the constructor must not read
    tree.write("/usr/share/misc/usb.ids", "046d  Logitech, Inc.\n\tc52b  Unifying Receiver\n");
    EXPECT_EQ(names.usb_vendor(0x046d), "Logitech, Inc.");
    tree.remove("/usr/share/misc/usb.ids");
    EXPECT_EQ(names.usb_product(0x046d, 0xc52b), "Unifying Receiver");  // kept from the first read
}

// The databases stay in memory between reads; a file replaced in between (by rename, as the
// packages do, or rewritten in place) is the one the next read names devices from.
TEST(DeviceNames, LaterReadsSeeAReplacedDatabase) {
    ScratchTree tree;
    tree.write("/usr/share/misc/pci.ids", "8086  Intel Corporation\n\t46a6  GT2\n");
    EXPECT_EQ(DeviceNames(tree.root()).pci_device(0x8086, 0x46a6), "GT2");
    EXPECT_EQ(DeviceNames(tree.root()).pci_device(0x8086, 0x46a6), "GT2");  // kept copy

    // Same size, new file renamed over the old one.
    tree.write("/usr/share/misc/pci.ids.new", "8086  Intel Corporation\n\t46a6  GT3\n");
    std::filesystem::rename(tree.path("/usr/share/misc/pci.ids.new"),
                            tree.path("/usr/share/misc/pci.ids"));
    EXPECT_EQ(DeviceNames(tree.root()).pci_device(0x8086, 0x46a6), "GT3");

    // Rewritten in place, shorter.
    tree.write("/usr/share/misc/pci.ids", "8086  Intel\n\t46a6  Iris\n");
    DeviceNames names(tree.root());
    EXPECT_EQ(names.pci_vendor(0x8086), "Intel");
    EXPECT_EQ(names.pci_device(0x8086, 0x46a6), "Iris");

    tree.remove("/usr/share/misc/pci.ids");
    EXPECT_EQ(DeviceNames(tree.root()).pci_vendor(0x8086), std::nullopt);
}

// Every answer a database gave, a miss too, stands for the life of the process while the
// file is the one it was: a new text written with the old size and time (as no package does)
// shows that a later lookup takes its answer from memory.
TEST(DeviceNames, RemembersEveryAnswerMissesIncludedWhileTheFileStaysTheSame) {
    ScratchTree tree;
    const std::string first = "8086  Intel\n\t46a6  GT2\n\t46a7  GT3\n1af4  Red Hat\n";
    const std::string later = "8086  Intel\n\t46a6  GTX\n\t0d57  New\n1af5  Red Hat\n";
    ASSERT_EQ(first.size(), later.size());
    tree.write("/usr/share/misc/pci.ids", first);
    {
        DeviceNames names(tree.root());
        EXPECT_EQ(names.pci_device(0x8086, 0x46a6), "GT2");
        EXPECT_EQ(names.pci_device(0x8086, 0x0d57), std::nullopt);
        EXPECT_EQ(names.pci_vendor(0x1af5), std::nullopt);
    }
    const auto path = tree.path("/usr/share/misc/pci.ids");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    tree.write("/usr/share/misc/pci.ids", later);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    DeviceNames names(tree.root());
    EXPECT_EQ(names.pci_device(0x8086, 0x46a6), "GT2");
    EXPECT_EQ(names.pci_device(0x8086, 0x0d57), std::nullopt);
    EXPECT_EQ(names.pci_vendor(0x1af5), std::nullopt);
}

// Another program rewrites the database in place (truncate, then write, as `cp` and `cat >`
// do) while lookups run. A lookup sees the old text, the new one or a part of it, and never
// faults: a mapped file read past its new end raised SIGBUS here.
TEST(DeviceNames, LookupsSurviveTheDatabaseRewrittenInPlace) {
    ScratchTree tree;
    std::string database;
    for (unsigned vendor = 0x1000; vendor < 0x9000; ++vendor) {
        char line[64];
        std::snprintf(line, sizeof line, "%04x  Vendor %u\n\t0001  Device\n", vendor, vendor);
        database += line;
    }
    const auto path = tree.path("/usr/share/misc/pci.ids");
    tree.write("/usr/share/misc/pci.ids", database);

    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop) {
            int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd < 0) break;
            for (std::size_t at = 0; at < database.size(); at += 64 * 1024) {
                const std::size_t n = std::min<std::size_t>(64 * 1024, database.size() - at);
                if (::write(fd, database.data() + at, n) != static_cast<ssize_t>(n)) break;
            }
            ::close(fd);
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < until) {
        DeviceNames names(tree.root());
        // An id the file lacks is searched for through the whole text.
        EXPECT_EQ(names.pci_vendor(0xabcd), std::nullopt);
        const auto device = names.pci_device(0x8fff, 0x0001);
        EXPECT_TRUE(!device || *device == "Device");
    }
    stop = true;
    writer.join();
    DeviceNames after(tree.root());
    EXPECT_EQ(after.pci_vendor(0x8fff), "Vendor 36863");
}

// Devices out of order: the lookup falls back to searching the vendor's block, and only
// device lines of that block count.
TEST(DeviceNames, FindsDevicesInAnUnsortedBlockAndNowhereElse) {
    ScratchTree tree;
    tree.write("/usr/share/misc/pci.ids",
               "8086  Intel\n"
               "\t9a13  Thunderbolt\n"
               "\t\t1028 46a7  subsystem whose second id looks like a device\n"
               "#\t46a8  commented out\n"
               "\t0d57  Out of order\n"
               "\t1234  Also out of order\n"
               "8087  Intel wireless\n"
               "\t46a9  belongs to the next vendor\n");
    DeviceNames names(tree.root());
    EXPECT_EQ(names.pci_device(0x8086, 0x0d57), "Out of order");
    EXPECT_EQ(names.pci_device(0x8086, 0x1234), "Also out of order");
    EXPECT_EQ(names.pci_device(0x8086, 0x9a13), "Thunderbolt");
    EXPECT_EQ(names.pci_device(0x8086, 0x46a7), std::nullopt);
    EXPECT_EQ(names.pci_device(0x8086, 0x46a8), std::nullopt);
    EXPECT_EQ(names.pci_device(0x8086, 0x46a9), std::nullopt);
    EXPECT_EQ(names.pci_device(0x8087, 0x46a9), "belongs to the next vendor");
}

TEST(DeviceNames, FindsEveryDeviceOfAnUnsortedBlockSpanningSeveralReadWindows) {
    // Descending ids defeat the sorted search, so each device is searched for in the block;
    // lines of uneven length put some ids across the edges of the windows a lookup reads.
    std::string text = "8086  Intel\n";
    for (int id = 0x2000; id > 0; --id) {
        char line[64];
        std::snprintf(line, sizeof line, "\t%04x  Device %d%s\n", id, id,
                      std::string(static_cast<std::size_t>(id % 7), 'x').c_str());
        text += line;
    }
    text += "8087  Intel wireless\n";
    ScratchTree tree;
    tree.write("/usr/share/misc/pci.ids", text);
    DeviceNames names(tree.root());
    for (int id = 0x2000; id > 0; id -= 3) {
        const std::string want =
            "Device " + std::to_string(id) + std::string(static_cast<std::size_t>(id % 7), 'x');
        ASSERT_EQ(names.pci_device(0x8086, static_cast<std::uint16_t>(id)), want) << id;
    }
    EXPECT_EQ(names.pci_device(0x8086, 0x2001), std::nullopt);
}

TEST(DeviceNames, LooksPastALineLongerThanAReadWindow) {
    ScratchTree tree;
    tree.write("/usr/share/misc/pci.ids",
               "8086  Intel\n"
               "\t9a13  Thunderbolt\n"
               "# " +
                   std::string(70000, 'c') +
                   "\n"
                   "\t0D57  Upper case and out of order\n"
                   "\t" +
                   std::string(70000, '\t') +
                   "\n"
                   "8087  Intel wireless\n"
                   "\t46a9  Wireless\n");
    DeviceNames names(tree.root());
    EXPECT_EQ(names.pci_device(0x8086, 0x0d57), "Upper case and out of order");
    EXPECT_EQ(names.pci_device(0x8086, 0x46a9), std::nullopt);
    EXPECT_EQ(names.pci_device(0x8087, 0x46a9), "Wireless");
}

// A vendor block of thousands of lines between small ones, as Intel's is: binary searches land
// in it (and remember what they walked), a device it lacks is looked for through all of it.
// The answers are the same in any order of lookups, and again from memory.
TEST(DeviceNames, LooksUpAroundAVendorBlockOfThousandsOfLines) {
    std::string text = "# header\n0500  Small\n\t0001  Small one\n8086  Big\n";
    for (int id = 1; id <= 9000; ++id) {
        char line[64];
        std::snprintf(line, sizeof line, "\t%04x  Device %d\n\t\t1028 %04x  Sub %d\n", id, id, id,
                      id);
        text += line;
    }
    text += "8087  After\n\t0001  After one\n9000  Last\n\t0002  Last two\nC 00  Class\n";
    ScratchTree tree;
    tree.write("/usr/share/misc/pci.ids", text);
    struct Case {
        std::uint16_t vendor, device;
        std::optional<std::string> vendor_name, device_name;
    };
    const Case cases[] = {
        {0x9000, 0x0002, "Last", "Last two"},         {0x8086, 0x2328, "Big", "Device 9000"},
        {0x0500, 0x0001, "Small", "Small one"},       {0x8087, 0x0001, "After", "After one"},
        {0x8086, 0x0001, "Big", "Device 1"},          {0x8086, 0xffff, "Big", std::nullopt},
        {0x8088, 0x0001, std::nullopt, std::nullopt}, {0x0400, 0x0001, std::nullopt, std::nullopt},
        {0x8086, 0x1000, "Big", "Device 4096"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        DeviceNames names(tree.root());
        for (const auto& c : cases) {
            EXPECT_EQ(names.pci_device(c.vendor, c.device), c.device_name) << c.vendor << c.device;
            EXPECT_EQ(names.pci_vendor(c.vendor), c.vendor_name) << c.vendor;
        }
        EXPECT_EQ(names.pci_device(0x8086, 0x1000, 0x1028, 0x1000), "Sub 4096");
    }
}

TEST(DeviceNames, ToleratesJunk) {
    ScratchTree tree;
    std::string junk;
    static const char BINARY[] = "\0\xff\xfe garbage\n";
    junk += std::string(BINARY, sizeof BINARY - 1);
    junk += "10de\n";    // id without a name
    junk += "10ec  \n";  // id with blanks only
    junk += "\t8168  orphan device of a nameless vendor\r\n";
    junk += "zzzz  not hex\n";
    junk += "1002  AMD\r\n";  // CRLF line ends
    junk += "\t73BF  Upper-case id\r\n";
    junk += "\t\t1002\n";       // truncated subsystem line
    junk += "\t\t1002 0e3a\n";  // subsystem without a name
    junk += "\t73c0\n";         // device without a name
    junk += "8086  Intel";      // last line without a line feed
    tree.write("/usr/share/misc/pci.ids", junk);
    DeviceNames names(tree.root());
    EXPECT_EQ(names.pci_vendor(0x10de), std::nullopt);
    EXPECT_EQ(names.pci_vendor(0x10ec), std::nullopt);
    EXPECT_EQ(names.pci_device(0x10ec, 0x8168), "orphan device of a nameless vendor");
    EXPECT_EQ(names.pci_vendor(0x1002), "AMD");
    EXPECT_EQ(names.pci_device(0x1002, 0x73bf), "Upper-case id");
    EXPECT_EQ(names.pci_device(0x1002, 0x73bf, 0x1002, 0x0e3a), "Upper-case id");
    EXPECT_EQ(names.pci_device(0x1002, 0x73c0), std::nullopt);
    EXPECT_EQ(names.pci_vendor(0x8086), "Intel");
    EXPECT_EQ(names.pci_device(0x8086, 0x0001), std::nullopt);
}

TEST(DeviceNames, LiveDatabase) {
    DeviceNames names(Root{"/"});
    if (!names.pci_vendor(0x8086)) GTEST_SKIP() << "no pci.ids on this machine";
    EXPECT_EQ(names.pci_vendor(0x8086), "Intel Corporation");
    EXPECT_EQ(names.pci_device(0x10de, 0x25a0), "GA107M [GeForce RTX 3050 Ti Mobile]");
    if (names.usb_vendor(0x1d6b)) {
        EXPECT_EQ(names.usb_product(0x1d6b, 0x0003), "3.0 root hub");
    }
}
