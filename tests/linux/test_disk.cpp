// MSFT_PhysicalDisk: real disks only, sizes in bytes, media type where the kernel knows it.
#include <gtest/gtest.h>

#include "reader_test.h"
#include "sysinfo/linux/readers.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/present.h"
#include "views/views.h"

namespace {

using lnxtest::number_of;
using lnxtest::ScratchTree;
using lnxtest::text_of;
namespace lnx = sysinfo::lnx;

// The kernel counts size in 512-byte sectors whatever the disk's own block size, so 1953525168
// sectors are 1000204886016 bytes. In MSFT_PhysicalDisk a MediaType of 3 is HDD, 4 is SSD and 0 is
// unspecified.
TEST(PhysicalDisk, LaptopHasNvmeAndSataButNotLoopOrZram) {
    auto disks = lnx::read_physical_disks(lnxtest::fixture("laptop"));
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(text_of(disks[0].get("DeviceId")), "nvme0n1");
    EXPECT_EQ(number_of(disks[0].get("MediaType")), 4u);
    EXPECT_EQ(number_of(disks[0].get("Size")), 1953525168ull * 512);
    EXPECT_EQ(text_of(disks[0].get("FriendlyName")), "Samsung SSD 980 PRO 1TB");
    EXPECT_EQ(text_of(disks[1].get("DeviceId")), "sda");
    EXPECT_EQ(number_of(disks[1].get("MediaType")), 3u);
    EXPECT_TRUE(lnx::read_physical_disks(lnxtest::fixture("empty")).empty());
}

// A virtio disk's rotational flag says nothing about the medium behind it, so vda must get 0 where
// sda gets 3 from the same kind of flag. Its 134217728 sectors are exactly 64 GiB.
TEST(PhysicalDisk, VirtioDiskIsUnspecifiedThoughItClaimsToRotate) {
    auto disks = lnx::read_physical_disks(lnxtest::fixture("desktop"));
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(text_of(disks[0].get("DeviceId")), "sda");
    EXPECT_EQ(number_of(disks[0].get("MediaType")), 3u);
    EXPECT_EQ(text_of(disks[1].get("DeviceId")), "vda");
    EXPECT_EQ(number_of(disks[1].get("MediaType")), 0u);
    EXPECT_EQ(number_of(disks[1].get("Size")), 134217728ull * 512);
}

TEST(PhysicalDisk, StorageBlockOfTheHardwareReport) {
    auto storage = lnx::connect_at(sysinfo::NAMESPACE_STORAGE, lnxtest::fixture("desktop"));
    auto w = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, lnxtest::fixture("desktop"));
    // The view takes raw pointers in the order default namespace, root\wmi, storage, OS facts. The
    // two connections above own their objects and must outlive this call; the sources this block
    // does not need are null.
    auto report = views::present(views::HARDWARE_VIEW, {w.get(), nullptr, storage.get(), nullptr})
                      .cards.at(0)
                      .content;
    // 2 TB disk: 1863 GiB is 1.82 TiB, shown as 2 TB; the 64 GiB virtio disk is "Storage".
    EXPECT_NE(report.find("• HDD 2 TB\n• Storage 64 GB\n"), std::string::npos) << report;
}

TEST(PhysicalDisk, PseudoDevicesAndEmptyDisksAreSkippedAndAnUnreadableSizeIsNull) {
    ScratchTree tree;
    // Size is text, so that junk and numbers beyond 64 bits can be written as well. A null
    // rotational leaves the queue file out, which is a different case from "0".
    auto disk = [&](const std::string& name, const std::string& size,
                    const char* rotational = "0") {
        tree.write("/sys/block/" + name + "/size", size + "\n");
        if (rotational)
            tree.write("/sys/block/" + name + "/queue/rotational", std::string(rotational) + "\n");
    };
    // These get a non-zero size and a rotational flag of 0, so each would be listed as an SSD if
    // its name did not rule it out.
    for (const char* pseudo : {"loop0", "loop12", "zram0", "ram0", "dm-0", "md127", "sr0", "fd0",
                               "mmcblk0boot0", "mmcblk0boot1", "nbd0", "nbd15"})
        disk(pseudo, "2048");
    // Zero and unreadable are kept apart: a size of 0 drops the disk, while junk keeps it in the
    // list with a null Size.
    disk("sdc", "0");                     // a card reader without a card
    disk("sdd", "junk");                  // a size that cannot be read
    // 2^55 sectors times 2^9 bytes is 2^64, one more than the largest 64-bit value, so an
    // unchecked product would wrap to 0.
    disk("sde", "36028797018963968");     // 2^55 sectors: more bytes than 64 bits count
    disk("sdf", "18446744073709551616");  // beyond 64 bits already
    disk("mmcblk0", "61071360");
    disk("sdb", "3907029168", "1");
    disk("nvme1n1", "2000409264", nullptr);  // no queue/rotational: unknown
    disk("xvda", "41943040", "1");
    disk("vdb", "2097152", "1");
    disk("nvme0n1", "1000215216");  // a multipath namespace, and below one path it hides
    disk("nvme0c0n1", "1000215216");
    // A hidden value of 1 removes the path device; the 0 on nvme0n1 shows that the file's content
    // counts, not its presence.
    tree.write("/sys/block/nvme0c0n1/hidden", "1\n");
    tree.write("/sys/block/nvme0n1/hidden", "0\n");

    auto disks = lnx::read_physical_disks(tree.root());
    std::vector<std::pair<std::string, std::uint64_t>> got;
    for (const auto& d : disks)
        got.emplace_back(text_of(d.get("DeviceId")), *number_of(d.get("MediaType")));
    // The disks were created in another order, so this also checks the sorting by name. A missing
    // rotational file gives nvme1n1 a 0 in spite of its name, and the virtual disks vdb and xvda
    // get 0 although their flag is 1.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::uint64_t>>{{"mmcblk0", 4},
                                                                       {"nvme0n1", 4},
                                                                       {"nvme1n1", 0},
                                                                       {"sdb", 3},
                                                                       {"sdd", 4},
                                                                       {"sde", 4},
                                                                       {"sdf", 4},
                                                                       {"vdb", 0},
                                                                       {"xvda", 0}}));
    EXPECT_EQ(number_of(disks[0].get("Size")), 61071360ull * 512);
    // Indexes 4, 5 and 6 are sdd, sde and sdf in the sorted list above: junk, a product that
    // overflows, and a number that does not fit in 64 bits.
    for (std::size_t i : {4, 5, 6}) EXPECT_TRUE(sysinfo::is_null(disks[i].get("Size"))) << i;
}

// A disk whose size cannot be read is listed with a null Size, as on Windows, and the hardware
// view says so the same way.
TEST(PhysicalDisk, AnUnreadableSizeGivesTheStorageGuardOfTheHardwareView) {
    // The copy changes only sda, so the virtio disk next to it still has a readable size.
    ScratchTree tree("desktop");
    tree.write("/sys/block/sda/size", "\n");
    auto storage = lnx::connect_at(sysinfo::NAMESPACE_STORAGE, tree.root());
    auto w = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, tree.root());
    auto report = views::present(views::HARDWARE_VIEW, {w.get(), nullptr, storage.get(), nullptr})
                      .cards.at(0)
                      .content;
    EXPECT_NE(report.find("• Storage info (Admin Required)\n"), std::string::npos) << report;
    // One unreadable size replaces the whole storage block, so the disk that could be read must
    // not appear either.
    EXPECT_EQ(report.find("Storage 64 GB"), std::string::npos) << report;
}

// A null Size becomes 0 here and fails the check, and a null MediaType equals none of the three
// numbers. A machine without disks passes, since the loop then has nothing to test.
TEST(PhysicalDisk, LiveMachineDisksHaveSizesAndKnownMediaTypes) {
    for (const auto& d : lnx::read_physical_disks(lnx::Root{"/"})) {
        SCOPED_TRACE(text_of(d.get("DeviceId")));
        EXPECT_GT(number_of(d.get("Size")).value_or(0), 0u);
        auto type = number_of(d.get("MediaType"));
        EXPECT_TRUE(type == 0u || type == 3u || type == 4u);
    }
}

}  // namespace
