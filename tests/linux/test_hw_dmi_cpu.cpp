/*
 * Checks the readers that turn firmware strings and /proc/cpuinfo into instances for the computer,
 * BIOS, base board and processors. Each test points a reader at a fixture or a scratch tree and
 * looks at single properties. A missing firmware fact shows up as a null property of an instance
 * that is still returned, so the tests can take the first one without asking whether the list is
 * empty. Processors are grouped by physical package, and their names are pieced together from
 * whichever cpuinfo lines an architecture provides.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "reader_test.h"
#include "sysinfo/linux/readers.h"
#include "views/hardware_rules.h"
#include "views/text.h"

using namespace sysinfo;
using namespace sysinfo::lnx;
using lnxtest::fixture;
using lnxtest::ScratchTree;
using lnxtest::text_of;

TEST(Dmi, LaptopAndDesktopValuesAsTheFirmwareGivesThem) {
    auto laptop = fixture("laptop");
    EXPECT_EQ(text_of(first(read_computer_system(laptop)).get("Model")),
              "ThinkPad X1 Carbon Gen 10");
    EXPECT_EQ(text_of(first(read_bios(laptop)).get("SerialNumber")), "PF3XK2LM");
    // The list is kept in a variable because board is a reference and must not outlive what it was
    // taken from.
    const Instances boards = read_base_board(laptop);
    const Instance& board = first(boards);
    EXPECT_EQ(text_of(board.get("Manufacturer")), "LENOVO");
    EXPECT_EQ(text_of(board.get("Product")), "21CBCTO1WW");

    // Placeholders stay: they are what this firmware says.
    auto desktop = fixture("desktop");
    EXPECT_EQ(text_of(first(read_computer_system(desktop)).get("Model")), "To Be Filled By O.E.M.");
    EXPECT_EQ(text_of(first(read_base_board(desktop)).get("Product")), "X570 Phantom Gaming 4");
}

// Real firmware strings (tests/fixtures/dmi/linuxhw-dmi.txt, each naming its source): trailing
// blanks, blanks only, one blank, UTF-8 beyond ASCII, through the reader and the view's rules.
TEST(Dmi, RealFirmwareStrings) {
    // Each data line has six fields split by |: the source, product name, board vendor, board
    // name, then the expected product line and the expected board line, both with their labels.
    std::ifstream in(std::string(TOVARO_FIXTURES) + "/dmi/linuxhw-dmi.txt");
    ASSERT_TRUE(in);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream parts(line);
        // getline yields no last field when a line ends in |, so such a line fails the count below
        // instead of shifting the fields.
        for (std::string part; std::getline(parts, part, '|');) f.push_back(part);
        ASSERT_EQ(f.size(), 6u) << line;
        SCOPED_TRACE(f[0]);
        ScratchTree tree;
        // The line feed is added here because the table holds the bare strings, with any trailing
        // blanks that belong to them.
        tree.write("/sys/class/dmi/id/product_name", f[1] + "\n")
            .write("/sys/class/dmi/id/board_vendor", f[2] + "\n")
            .write("/sys/class/dmi/id/board_name", f[3] + "\n");
        EXPECT_EQ(
            "Product: " + views::text_of(first(read_computer_system(tree.root())).get("Model")),
            f[4]);
        EXPECT_EQ("Board: " + views::board_name(first(read_base_board(tree.root()))), f[5]);
    }
}

TEST(Dmi, NoFirmwareTablesGiveOneInstanceWithNulls) {
    auto empty = fixture("empty");
    for (const auto& list :
         {read_computer_system(empty), read_bios(empty), read_base_board(empty)}) {
        // The size is asserted, not just expected, because list[0] is read next.
        ASSERT_EQ(list.size(), 1u);
        for (const auto& [name, value] : list[0].properties()) EXPECT_TRUE(is_null(value)) << name;
    }
}

TEST(Dmi, SerialMissingEmptyOrUnreadableIsNull) {
    ScratchTree tree("laptop");
    const auto serial = "/sys/devices/virtual/dmi/id/product_serial";
    tree.remove(serial);  // what a non-root user meets: the file cannot be opened
    EXPECT_TRUE(is_null(first(read_bios(tree.root())).get("SerialNumber")));
    // A serial made of blanks counts as none, just like a file that is gone.
    tree.write(serial, "  \n");
    EXPECT_TRUE(is_null(first(read_bios(tree.root())).get("SerialNumber")));
    // A readable serial is put back first, so the null expected below can only come from the
    // permissions.
    tree.write(serial, "PF3XK2LM");
    std::filesystem::permissions(tree.path(serial), std::filesystem::perms::none);
    if (::geteuid() != 0) {  // root reads it anyway
        EXPECT_TRUE(is_null(first(read_bios(tree.root())).get("SerialNumber")));
    }
    // Other facts are unaffected.
    EXPECT_EQ(text_of(first(read_base_board(tree.root())).get("Manufacturer")), "LENOVO");
}

TEST(Dmi, DeviceTreeModelWhenThereIsNoDmi) {
    ScratchTree tree;
    // The explicit length carries NUL bytes into the file: 30 characters, the written NUL and the
    // literal's own terminator make 32. The model must come back without them.
    tree.write("/sys/firmware/devicetree/base/model",
               std::string("Raspberry Pi 4 Model B Rev 1.4\0", 32));
    EXPECT_EQ(text_of(first(read_computer_system(tree.root())).get("Model")),
              "Raspberry Pi 4 Model B Rev 1.4");
    // The device tree model is still in place, so this shows that the DMI product name wins when
    // both exist.
    tree.write("/sys/class/dmi/id/product_name", "Standard PC (Q35 + ICH9, 2009)\n");
    EXPECT_EQ(text_of(first(read_computer_system(tree.root())).get("Model")),
              "Standard PC (Q35 + ICH9, 2009)");
}

TEST(Processor, OnePerPackageWithTheModelName) {
    auto laptop = read_processors(fixture("laptop"));
    ASSERT_EQ(laptop.size(), 1u);
    EXPECT_EQ(text_of(laptop[0].get("Name")), "12th Gen Intel(R) Core(TM) i7-1260P");
    EXPECT_EQ(as_unsigned(laptop[0].get("NumberOfLogicalProcessors")), 4u);
    EXPECT_EQ(text_of(first(read_processors(fixture("desktop"))).get("Name")),
              "AMD Ryzen 9 5900X 12-Core Processor");
    EXPECT_EQ(text_of(first(read_processors(fixture("empty"))).get("Name")), "AMD EPYC");

    ScratchTree tree;
    std::string two_sockets;
    for (int cpu = 0; cpu < 4; ++cpu) {
        // Processors 0 and 2 belong to package 1, processors 1 and 3 to package 0. Package 1 is
        // met first, yet the result must be ordered by package id. This tree has neither an online
        // list nor siblings lines, so the packages have to be found from the blocks themselves.
        int package = cpu % 2 == 0 ? 1 : 0;  // interleaved, as the kernel lists them
        two_sockets += "processor\t: " + std::to_string(cpu) + "\nmodel name\t: Xeon " +
                       std::to_string(package) + "\nphysical id\t: " + std::to_string(package) +
                       "\n\n";
    }
    tree.write("/proc/cpuinfo", two_sockets);
    auto cpus = read_processors(tree.root());
    ASSERT_EQ(cpus.size(), 2u);
    EXPECT_EQ(text_of(cpus[0].get("Name")), "Xeon 0");
    EXPECT_EQ(text_of(cpus[1].get("Name")), "Xeon 1");
}

// With the online list, a package holding every online processor is read from the first
// block alone; anything else reads the whole list, with the same answers either way.
TEST(Processor, OnlineListAndSiblingsGiveTheSameAnswers) {
    std::string padding(3000, 'x');  // a block longer than a first read
    // The siblings line stands before the long flags line, so it is found near the start of a
    // block whose end lies far behind it.
    auto block = [&](int cpu, int package, int siblings) {
        return "processor\t: " + std::to_string(cpu) + "\nmodel name\t: Xeon " +
               std::to_string(package) + "\nphysical id\t: " + std::to_string(package) +
               "\nsiblings\t: " + std::to_string(siblings) + "\nflags\t\t: " + padding + "\n\n";
    };
    // The index into packages is the processor number, and siblings is written the same into every
    // block. The expected pairs are in package order.
    struct Case {
        const char* what;
        const char* online;
        std::vector<int> packages;  // of each processor
        int siblings;
        std::vector<std::pair<std::string, std::uint64_t>> expected;  // DeviceID, processors
    };
    // "0-3" means 4 online, so 4 siblings in the first block cover the machine, and "0,2-3" means
    // 3 in the same way. Two siblings out of 4 point to a second package. Where 3 siblings meet 4
    // online, or the list can't be counted, the answer is the number of blocks in cpuinfo.
    const Case cases[] = {
        {"one package", "0-3\n", {2, 2, 2, 2}, 4, {{"CPU2", 4}}},
        {"one package, a list with gaps", "0,2-3\n", {0, 0, 0}, 3, {{"CPU0", 3}}},
        {"two packages", "0-3\n", {1, 0, 1, 0}, 2, {{"CPU0", 2}, {"CPU1", 2}}},
        {"siblings that do not match", "0-3\n", {0, 0, 0}, 3, {{"CPU0", 3}}},
        {"a junk online list", "0-x\n", {0, 0}, 2, {{"CPU0", 2}}},
        {"a list backwards", "3-0\n", {0, 0}, 2, {{"CPU0", 2}}},
    };
    for (const auto& c : cases) {
        ScratchTree tree;
        std::string cpuinfo;
        for (std::size_t cpu = 0; cpu < c.packages.size(); ++cpu)
            cpuinfo += block(static_cast<int>(cpu), c.packages[cpu], c.siblings);
        tree.write("/proc/cpuinfo", cpuinfo);
        tree.write("/sys/devices/system/cpu/online", c.online);
        auto cpus = read_processors(tree.root());
        // Asserted so that the loop below stays within the expected pairs.
        ASSERT_EQ(cpus.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < cpus.size(); ++i) {
            EXPECT_EQ(text_of(cpus[i].get("DeviceID")), c.expected[i].first) << c.what;
            // Dropping the three letters of "CPU2" leaves the package id 2, which block() also put
            // into the model name as "Xeon 2". This ties each name to its own package.
            EXPECT_EQ(text_of(cpus[i].get("Name")), "Xeon " + c.expected[i].first.substr(3))
                << c.what;
            EXPECT_EQ(as_unsigned(cpus[i].get("NumberOfLogicalProcessors")), c.expected[i].second)
                << c.what;
        }
    }
}

TEST(Processor, NamesFromOtherArchitecturesAndJunk) {
    // An empty name means that the property must be null, not an empty text.
    struct Case {
        const char* what;
        std::string cpuinfo;
        std::optional<std::string> name;
    };
    // Two cores share part 0xd05 and are named once, with the different third core added after a
    // slash. A Hardware line, though it follows the last processor block, goes in front with the
    // core in brackets. An unknown part keeps its raw number behind the implementer's name. The
    // junk string is built with length 21 because it starts with a NUL, at which a plain C string
    // would end.
    const Case cases[] = {
        {"arm64 big.LITTLE",
         "processor\t: 0\nBogoMIPS\t: 38.40\nCPU implementer\t: 0x41\nCPU part\t: 0xd05\n\n"
         "processor\t: 1\nCPU implementer\t: 0x41\nCPU part\t: 0xd05\n\n"
         "processor\t: 2\nCPU implementer\t: 0x41\nCPU part\t: 0xd0b\n\n",
         "ARM Cortex-A55 / Cortex-A76"},
        {"arm64 with SoC name",
         "processor\t: 0\nCPU implementer\t: 0x41\nCPU part\t: 0xd08\n\n"
         "Hardware\t: BCM2835\nModel\t\t: Raspberry Pi 4 Model B Rev 1.4\n",
         "BCM2835 (ARM Cortex-A72)"},
        {"arm64 unknown part", "processor\t: 0\nCPU implementer\t: 0x51\nCPU part\t: 0x802\n",
         "Qualcomm part 0x802"},
        {"32-bit arm", "processor\t: 0\nmodel name\t: ARMv7 Processor rev 4 (v7l)\n",
         "ARMv7 Processor rev 4 (v7l)"},
        {"risc-v", "processor\t: 0\nhart\t\t: 0\nisa\t\t: rv64imafdc\nuarch\t\t: sifive,u74-mc\n",
         "sifive,u74-mc"},
        {"nothing to name it by", "processor\t: 0\nCPU implementer\t: junk\n", std::nullopt},
        {"junk", std::string("\0\xff:::\n\n\n:\nmodel name\n", 21), std::nullopt},
        {"empty file", "", std::nullopt},
    };
    for (const auto& c : cases) {
        ScratchTree tree;
        tree.write("/proc/cpuinfo", c.cpuinfo);
        auto cpus = read_processors(tree.root());
        // Even an empty cpuinfo gives one processor, so that only its name is missing.
        ASSERT_EQ(cpus.size(), 1u) << c.what;
        if (c.name)
            EXPECT_EQ(text_of(cpus[0].get("Name")), *c.name) << c.what;
        else
            EXPECT_TRUE(is_null(cpus[0].get("Name"))) << c.what;
    }
}
