// A FIFO where the Linux layer expects a file must not hang it: without a writer, a blocking
// open() of a FIFO never returns, and the window would never appear. Each case plants one
// FIFO in a copy of the laptop tree and builds all four views over it, as the program and
// the text print do; the ctest TIMEOUT of these tests turns a hang into a failure.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include "reader_test.h"
#include "sysinfo/linux/device_names.h"
#include "sysinfo/linux/os_facts_linux.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/present.h"
#include "views/view_table.h"
#include "views/views.h"

namespace {

namespace lnx = sysinfo::lnx;
using lnxtest::ScratchTree;

// Replaces the file at `absolute` (through any symlinked folder on the way) with a FIFO.
void plant_fifo(const ScratchTree& tree, std::string_view absolute) {
    const auto path = tree.path(absolute);
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

std::string all_views_text(const lnx::Root& root) {
    auto w = lnx::connect_at("root\\cimv2", root);
    auto w_root = lnx::connect_at("root\\wmi", root);
    auto w_storage = lnx::connect_at("root\\Microsoft\\Windows\\Storage", root);
    lnx::OsFactSources facts{root};
    facts.addresses = [] { return lnx::InterfaceAddresses{}; };
    facts.resolve = [](const std::string&) { return std::vector<std::string>{"192.0.2.7"}; };
    auto os = lnx::os_facts_at(facts);
    const views::MachineAccess sources{w.get(), w_root.get(), w_storage.get(), os.get()};
    std::string text;
    for (const auto& entry : views::VIEW_TABLE)
        text += views::view_text(views::present(entry, sources)) + "\n";
    return text;
}

struct Planted {
    const char* tree;  // the fixture copied; the desktop has no memory blocks, so MemTotal counts
    const char* path;
};

class FifoInTheTree : public testing::TestWithParam<Planted> {};

TEST_P(FifoInTheTree, EveryViewStillComesBack) {
    ScratchTree tree(GetParam().tree);
    plant_fifo(tree, GetParam().path);
    const std::string text = all_views_text(tree.root());
    // The rest of the machine still reads: the views are there, with their facts.
    for (const char* part : {"HARDWARE INFORMATION", "Total RAM: ", "Network Summary", "9. Battery",
                             "Driver Information\n• "})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n--- in ---\n" << text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FifoInTheTree,
    testing::Values(Planted{"laptop", "/proc/cpuinfo"}, Planted{"desktop", "/proc/meminfo"},
                    Planted{"laptop", "/etc/os-release"}, Planted{"laptop", "/etc/resolv.conf"},
                    Planted{"laptop", "/proc/net/route"},
                    Planted{"laptop", "/usr/share/misc/pci.ids"},
                    Planted{"laptop", "/usr/share/misc/usb.ids"},
                    Planted{"laptop", "/sys/class/dmi/id/product_name"},
                    Planted{"laptop", "/sys/devices/system/memory/block_size_bytes"},
                    Planted{"laptop", "/sys/devices/system/memory/memory0/online"},
                    Planted{"laptop", "/sys/class/drm/card0-eDP-1/edid"},
                    Planted{"laptop", "/sys/class/power_supply/BAT0/capacity"},
                    Planted{"laptop", "/sys/bus/pci/devices/0000:00:02.0/vendor"},
                    Planted{"laptop", "/sys/class/net/enp0s31f6/operstate"},
                    Planted{"laptop", "/sys/block/nvme0n1/size"},
                    Planted{"laptop", "/proc/sys/kernel/osrelease"},
                    Planted{"laptop", "/dev/dri/card0"}),
    [](const testing::TestParamInfo<Planted>& info) {
        std::string name = std::string(info.param.tree) + "_";
        for (const char* c = info.param.path; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(NeverBlock, ReadersRefuseWhatIsNoRegularFile) {
    ScratchTree tree;
    tree.write("/plain", "42\n");
    tree.mkdir("/folder");
    plant_fifo(tree, "/fifo");
    // A listening socket: opening one gives ENXIO, and it must simply read as absent.
    const auto socket_path = tree.path("/socket");
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket_path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket_path.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    EXPECT_EQ(lnx::read_int(tree.path("/plain")), 42);
    const int fd = lnx::open_regular(tree.path("/plain"));
    EXPECT_GE(fd, 0);
    ::close(fd);
    for (const char* name : {"/folder", "/fifo", "/socket", "/missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lnx::open_regular(tree.path(name)), -1);
        EXPECT_EQ(lnx::read_file(tree.path(name)), std::nullopt);
        EXPECT_EQ(lnx::read_line(tree.path(name)), std::nullopt);
    }
    ::close(s);
    // /dev/null is no regular file either, and reads as nothing rather than as empty.
    EXPECT_EQ(lnx::read_file("/dev/null"), std::nullopt);
}

TEST(NeverBlock, ReadsKeepTheirSizeCap) {
    ScratchTree tree;
    tree.write("/big", std::string(3000, 'x'));
    EXPECT_EQ(lnx::read_file(tree.path("/big"), 1000)->size(), 1000u);
    EXPECT_EQ(lnx::read_file(tree.path("/big"))->size(), 3000u);
}

TEST(NeverBlock, IdsDatabaseThatIsAFifoNamesNothing) {
    ScratchTree tree("laptop");
    plant_fifo(tree, "/usr/share/misc/pci.ids");
    lnx::DeviceNames names(tree.root());
    EXPECT_EQ(names.pci_vendor(0x8086), std::nullopt);
    // The other database still answers.
    EXPECT_TRUE(names.usb_vendor(0x1d6b).has_value());
}

}  // namespace
