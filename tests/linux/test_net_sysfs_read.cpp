// read_file sizes its buffer from the file where it can; the result must not depend on that.
#include <gtest/gtest.h>

#include "reader_test.h"
#include "sysinfo/linux/sysfs.h"

namespace {

namespace lnx = sysinfo::lnx;

TEST(ReadFile, WholeFilesTruncationAndFilesWithoutASize) {
    lnxtest::ScratchTree tree;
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

// Ids and block sizes: a prefix is optional, anything but hex digits is refused, and a number
// too long for its field or for 64 bits is refused rather than cut.
TEST(ReadFile, HexNumbers) {
    struct Case {
        const char* content;
        std::size_t max_digits;
        std::optional<std::uint64_t> expected;
    };
    const Case cases[] = {
        {"8086\n", 4, 0x8086},
        {"0x8086\n", 4, 0x8086},
        {"0XaBcD", 4, 0xabcd},
        {"  046d  \n", 4, 0x046d},
        {"0x0", 4, 0},
        {"0x18086\n", 4, std::nullopt},  // five digits for a four-digit id
        {"00001", 4, std::nullopt},
        {"8000000\n", 16, 0x8000000},
        {"ffffffffffffffff", 16, 0xffffffffffffffffull},
        {"10000000000000000", 17, std::nullopt},  // overflows 64 bits
        {"0x", 16, std::nullopt},
        {"x12", 16, std::nullopt},
        {"12g4", 16, std::nullopt},
        {"-12", 16, std::nullopt},
        {"+12", 16, std::nullopt},
        {"12 34", 16, std::nullopt},
        {"0x0x12", 16, std::nullopt},
        {"\n", 16, std::nullopt},
    };
    lnxtest::ScratchTree tree;
    for (const auto& c : cases) {
        tree.write("/number", c.content);
        EXPECT_EQ(lnx::read_hex(tree.path("/number"), c.max_digits), c.expected)
            << '"' << c.content << "\" max " << c.max_digits;
    }
    EXPECT_EQ(lnx::read_hex(tree.path("/missing")), std::nullopt);
}

}  // namespace
