// Win32_Battery: system batteries only, charge in percent.
#include <gtest/gtest.h>

#include "reader_test.h"
#include "sysinfo/linux/readers.h"

namespace {

using lnxtest::number_of;
using lnxtest::ScratchTree;
namespace lnx = sysinfo::lnx;

// Each fixture isolates one rule: the laptop has a system battery beside a peripheral's, while the
// desktop and the empty tree must give an empty list, not an error.
TEST(Battery, LaptopHasOneSystemBatteryAndNotTheMouse) {
    auto batteries = lnx::read_batteries(lnxtest::fixture("laptop"));
    // The size is asserted before the indexing below, because batteries[0] on an empty vector is
    // undefined.
    ASSERT_EQ(batteries.size(), 1u);
    EXPECT_EQ(lnxtest::text_of(batteries[0].get("DeviceID")), "BAT0");
    EXPECT_EQ(number_of(batteries[0].get("EstimatedChargeRemaining")), 87u);
    EXPECT_TRUE(lnx::read_batteries(lnxtest::fixture("desktop")).empty());
    EXPECT_TRUE(lnx::read_batteries(lnxtest::fixture("empty")).empty());
}

// "A-mouse" sorts before "BAT1", so a reader that took the first entry of type Battery would
// report 5 instead of 64. Only the scope file tells the two apart.
TEST(Battery, ADeviceBatteryListedFirstIsStillLeftOut) {
    ScratchTree tree;
    tree.write("/sys/class/power_supply/A-mouse/type", "Battery\n");
    tree.write("/sys/class/power_supply/A-mouse/scope", "Device\n");
    tree.write("/sys/class/power_supply/A-mouse/capacity", "5\n");
    tree.write("/sys/class/power_supply/BAT1/type", "Battery\n");
    tree.write("/sys/class/power_supply/BAT1/scope", "System\n");
    tree.write("/sys/class/power_supply/BAT1/capacity", "64\n");
    auto batteries = lnx::read_batteries(tree.root());
    ASSERT_EQ(batteries.size(), 1u);
    EXPECT_EQ(number_of(batteries[0].get("EstimatedChargeRemaining")), 64u);
}

// BAT0 has neither a scope nor a present file in these cases, so the test also fixes that a
// battery without them counts as a present system battery.
TEST(Battery, ChargeFromCapacityOrFromOneFamilyOfCounters) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;
        std::optional<std::uint64_t> charge;  // nullopt: null
    };
    // The percentage is 100 * now / full, rounded half to even and capped at 100: 45250000 of
    // 52000000 is 87.02, so 87; 1 of 8 is 12.5, so 12; 3 of 8 is 37.5, so 38. Multiplying by 100
    // first would wrap near 2^64. Both counters must come from the same family, and a full value
    // of zero gives null.
    const Case cases[] = {
        {"capacity", {{"capacity", "42"}}, 42},
        {"capacity above 100", {{"capacity", "103"}}, 100},
        {"energy", {{"energy_now", "26000000"}, {"energy_full", "52000000"}}, 50},
        {"energy rounds", {{"energy_now", "45250000"}, {"energy_full", "52000000"}}, 87},
        {"charge", {{"charge_now", "3000000"}, {"charge_full", "4000000"}}, 75},
        {"a half to the even below", {{"charge_now", "1"}, {"charge_full", "8"}}, 12},
        {"a half to the even above", {{"charge_now", "3"}, {"charge_full", "8"}}, 38},
        {"counters near 2^64 do not overflow",
         {{"energy_now", "18446744073709551615"}, {"energy_full", "18446744073709551615"}},
         100},
        {"junk capacity falls back",
         {{"capacity", "n/a"}, {"charge_now", "1"}, {"charge_full", "4"}},
         25},
        {"energy now with charge full is not mixed",
         {{"energy_now", "26000000"}, {"charge_full", "4000000"}},
         std::nullopt},
        {"full is zero", {{"energy_now", "5"}, {"energy_full", "0"}}, std::nullopt},
        {"over full is capped", {{"charge_now", "4200000"}, {"charge_full", "4000000"}}, 100},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case keeps the counters of one case from reaching the next.
        ScratchTree tree;
        tree.write("/sys/class/power_supply/BAT0/type", "Battery\n");
        for (const auto& [file, value] : c.files)
            tree.write(std::string("/sys/class/power_supply/BAT0/") + file,
                       std::string(value) + "\n");
        auto batteries = lnx::read_batteries(tree.root());
        ASSERT_EQ(batteries.size(), 1u);
        // Both sides are optionals, so a null charge matches only the cases that expect nullopt.
        EXPECT_EQ(number_of(batteries[0].get("EstimatedChargeRemaining")), c.charge);
    }
}

// Each entry fails for its own reason: BAT0 has the right type but is not present, AC and the USB
// source have other types, junk has an empty type file, and bare has no type file at all.
TEST(Battery, AbsentOrOtherSuppliesAreLeftOut) {
    ScratchTree tree;
    tree.write("/sys/class/power_supply/BAT0/type", "Battery\n");
    tree.write("/sys/class/power_supply/BAT0/present", "0\n");  // an empty second bay
    tree.write("/sys/class/power_supply/AC/type", "Mains\n");
    tree.write("/sys/class/power_supply/ucsi-source-psy-1/type", "USB\n");
    tree.write("/sys/class/power_supply/junk/type", "");
    tree.mkdir("/sys/class/power_supply/bare");
    EXPECT_TRUE(lnx::read_batteries(tree.root()).empty());
}

}  // namespace
