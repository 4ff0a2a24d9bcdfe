// The Linux classes of one view share their reads of the machine while a read scope is open;
// the next scope, and every read outside one, sees the machine as it is then.
#include <gtest/gtest.h>

#include "reader_test.h"
#include "sysinfo/linux/wmi_linux.h"
#include "sysinfo/read_scope.h"
#include "views/present.h"
#include "views/views.h"

namespace {

using lnxtest::ScratchTree;
using lnxtest::text_of;
namespace lnx = sysinfo::lnx;

std::size_t count(sysinfo::Connection& w, const char* class_name) {
    return w.instances(class_name, {}).size();
}

TEST(ReadScopeLinux, ThePciScanIsSharedByTheClassesOfOneScopeOnly) {
    ScratchTree tree("laptop");
    auto w = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, tree.root());
    const std::size_t entities = count(*w, "Win32_PnPEntity");
    {
        sysinfo::ReadScope view;
        EXPECT_EQ(count(*w, "Win32_VideoController"), 2u);
        // The xHCI controller goes away while the view is built: the view's other classes
        // still see the functions the first one scanned.
        tree.remove("/sys/bus/pci/devices/0000:00:14.0");
        EXPECT_EQ(count(*w, "Win32_USBController"), 2u);
        EXPECT_EQ(count(*w, "Win32_PnPEntity"), entities);
    }
    EXPECT_EQ(count(*w, "Win32_USBController"), 1u);  // no scope: read afresh
    sysinfo::ReadScope next_view;
    EXPECT_EQ(count(*w, "Win32_PnPEntity"), entities - 1);
}

TEST(ReadScopeLinux, TheInterfacesAreSharedByTheAdaptersAndTheirConfigurations) {
    ScratchTree tree("laptop");
    auto w = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, tree.root());
    const std::size_t interfaces = count(*w, "Win32_NetworkAdapter");
    {
        sysinfo::ReadScope report;
        EXPECT_EQ(count(*w, "Win32_NetworkAdapter"), interfaces);
        tree.remove("/sys/class/net/veth1a2b3c");
        EXPECT_EQ(count(*w, "Win32_NetworkAdapterConfiguration"), interfaces);
    }
    EXPECT_EQ(count(*w, "Win32_NetworkAdapterConfiguration"), interfaces - 1);
}

TEST(ReadScopeLinux, AClassAskedTwiceInOneScopeIsReadOnceAndEachRootApart) {
    ScratchTree tree("laptop");
    auto w = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, tree.root());
    auto desktop = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, lnxtest::fixture("desktop"));
    const auto model = [](sysinfo::Connection& c) {
        return text_of(c.instances("Win32_ComputerSystem", {"Model"}).at(0).get("Model"));
    };
    {
        sysinfo::ReadScope view;
        EXPECT_EQ(model(*w), "ThinkPad X1 Carbon Gen 10");
        tree.write("/sys/class/dmi/id/product_name", "Changed\n");
        EXPECT_EQ(model(*w), "ThinkPad X1 Carbon Gen 10");
        EXPECT_NE(model(*desktop), "ThinkPad X1 Carbon Gen 10");
    }
    EXPECT_EQ(model(*w), "Changed");
}

// Every click on a view builds it again from what the machine says then.
TEST(ReadScopeLinux, EachBuildOfAViewReadsTheMachineAfresh) {
    ScratchTree tree("laptop");
    auto w = lnx::connect_at(sysinfo::NAMESPACE_DEFAULT, tree.root());
    const views::MachineAccess sources{w.get()};
    const auto hardware = [&] {
        return views::view_text(views::present(views::HARDWARE_VIEW, sources));
    };
    const std::string before = hardware();
    EXPECT_NE(before.find("ThinkPad X1 Carbon Gen 10"), std::string::npos) << before;
    tree.write("/sys/class/dmi/id/product_name", "ThinkPad T14\n");
    const std::string after = hardware();
    EXPECT_NE(after.find("Product: ThinkPad T14\n"), std::string::npos) << after;
}

// During a reading the folders of the files read stay open, a few at a time, and the next
// file of a folder is opened relative to it. The answers are those of whole paths: across more
// folders than are held, for a folder that is not there, and for a folder replaced between two
// readings, which the next reading finds anew.
TEST(ReadScopeLinux, FilesReadRelativeToTheirFolderGiveTheAnswersOfTheirPaths) {
    ScratchTree tree;
    for (int i = 0; i < 20; ++i)
        tree.write("/sys/class/net/if" + std::to_string(i) + "/ifindex", std::to_string(i) + "\n");
    const auto index = [&](int i) {
        return lnx::read_uint(tree.path("/sys/class/net/if" + std::to_string(i) + "/ifindex"));
    };
    {
        sysinfo::ReadScope reading;
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 20; ++i) EXPECT_EQ(index(i), std::uint64_t(i)) << i;
        EXPECT_EQ(lnx::read_line(tree.path("/sys/class/net/none/ifindex")), std::nullopt);
        EXPECT_EQ(lnx::read_line(tree.path("/sys/class/net/if3/..")), std::nullopt);
    }
    tree.remove("/sys/class/net/if3");
    tree.write("/sys/class/net/if3/ifindex", "33\n");
    sysinfo::ReadScope next;
    EXPECT_EQ(index(3), std::uint64_t(33));
}

}  // namespace
