// read_file sizes its buffer from the file where it can; the result must not depend on that.
#include <gtest/gtest.h>

#include "sysinfo/linux/sysfs.h"
#include "test_net_tree.h"

namespace {

namespace lnx = sysinfo::lnx;

TEST(ReadFile, WholeFilesTruncationAndFilesWithoutASize) {
    nettest::Tree tree;
    std::string big(3 * 1024 * 1024 + 17, 'x');
    big[12345] = '\n';
    tree.write("/big", big);
    tree.write("/empty", "");
    EXPECT_EQ(lnx::read_file(tree.path("/big"), 64 << 20), big);
    EXPECT_EQ(lnx::read_file(tree.path("/big"), 10000), big.substr(0, 10000));
    EXPECT_EQ(lnx::read_file(tree.path("/big"), 0), "");
    EXPECT_EQ(lnx::read_file(tree.path("/empty")), "");
    EXPECT_EQ(lnx::read_file(tree.path("/missing")), std::nullopt);
    EXPECT_EQ(lnx::read_file(tree.path("/")), std::nullopt);  // a folder cannot be read

    // procfs reports size 0 and holds more than one first buffer.
    auto maps = lnx::read_file("/proc/self/maps");
    ASSERT_TRUE(maps);
    EXPECT_GT(maps->size(), 0u);
    EXPECT_EQ(maps->back(), '\n');
    auto status = lnx::read_file("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("VmRSS:"), std::string::npos);
}

}  // namespace
