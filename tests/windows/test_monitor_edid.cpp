// The screen-size mend on Windows: a monitor's EDID from its device key, the millimetres it
// states applied to WMI's centimetres. The tests write real EDIDs into the (test prefix's)
// registry and remove them afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/real_edids.h"
#include "sysinfo/edid.h"
#include "sysinfo/windows/monitor_edid.h"
#include "views/hardware_rules.h"
#include "views/text.h"

using namespace sysinfo;

namespace {

const std::wstring ENUM_DISPLAY = L"SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\TST7E57";

void write_edid(const std::wstring& device, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                              (ENUM_DISPLAY + L"\\" + device + L"\\Device Parameters").c_str(), 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"EDID", 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

std::string shown(const Instance& monitor) {
    const auto tenths = views::screen_diagonal_tenths({monitor});
    return tenths ? views::tenths_text(*tenths) + " inch" : "N/A";
}

class MonitorEdid : public ::testing::Test {
  protected:
    void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, ENUM_DISPLAY.c_str()); }
};

}  // namespace

TEST(MonitorDeviceKey, TheInstanceNameWithoutItsTrailingNumber) {
    struct Case {
        const char* instance_name;
        const char* key;  // nullptr: no display device's key
    } cases[] = {
        {"DISPLAY\\BOE0A81\\4&2d0a4b3e&0&UID265988_0", "DISPLAY\\BOE0A81\\4&2d0a4b3e&0&UID265988"},
        {"display\\GSM5B7F\\5&1b2c&0&UID4353_12", "display\\GSM5B7F\\5&1b2c&0&UID4353"},
        {"DISPLAY\\BOE0A81\\4&2d0a4b3e&0&UID265988", nullptr},  // no "_N"
        {"DISPLAY\\BOE0A81\\4&2d0a4b3e&0&UID265988_", nullptr},
        {"DISPLAY\\BOE0A81\\4&2d0a_x", nullptr},
        {"PCI\\VEN_8086&DEV_7D55\\3&1158_0", nullptr},   // another enumerator
        {"DISPLAY\\..\\..\\Control\\Class_0", nullptr},  // a path of its own
        {"DISPLAY\\BOE0A81\\4&2d\\Device Parameters_0", nullptr},
        {"DISPLAY\\\\x_0", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto key = monitor_device_key(c.instance_name);
        if (c.key)
            EXPECT_EQ(key, std::string(c.key)) << c.instance_name;
        else
            EXPECT_FALSE(key) << c.instance_name;
    }
}

// Real monitors, panels and TVs through the registry: WMI's whole centimetres (what
// WmiMonitorBasicDisplayParams gives, the EDID's bytes 0x15 and 0x16) mended with the
// millimetres of the EDID under the monitor's key; the size the Linux reader shows too.
TEST_F(MonitorEdid, RealEdidsShowTheSizeTheyState) {
    const auto edids = edidtest::real_edids();
    ASSERT_FALSE(edids.empty());
    int n = 0;
    for (const auto& e : edids) {
        SCOPED_TRACE(e.source + " (" + e.kind + ", " + e.sizes + ")");
        const std::wstring device = L"5&1B2C3D4E&0&UID" + std::to_wstring(++n);
        write_edid(device, e.bytes);
        Instance monitor;
        const auto size = edid_image_size(e.bytes);
        monitor.set("MaxHorizontalImageSize", std::uint64_t{size ? size->width_cm : 0u});
        monitor.set("MaxVerticalImageSize", std::uint64_t{size ? size->height_cm : 0u});
        EXPECT_EQ(shown(monitor), e.by_cm);  // WMI's figures alone
        mend_monitor_size(monitor,
                          "DISPLAY\\TST7E57\\" + std::string(device.begin(), device.end()) + "_0");
        EXPECT_EQ(shown(monitor), e.screen_size);
    }
}

TEST_F(MonitorEdid, WithoutAReadableEdidWmisCentimetresStand) {
    const std::string edid = edidtest::real_edids().front().bytes;
    Instance monitor;
    monitor.set("MaxHorizontalImageSize", std::uint64_t{34});
    monitor.set("MaxVerticalImageSize", std::uint64_t{19});
    mend_monitor_size(monitor, "DISPLAY\\TST7E57\\NOT&THERE_0");  // no key
    EXPECT_FALSE(screen_size_in_millimetres(monitor));
    write_edid(L"BROKEN", edid.substr(0, 100));  // too short for a base block
    mend_monitor_size(monitor, "DISPLAY\\TST7E57\\BROKEN_0");
    std::string damaged = edid;
    damaged[0x42] = static_cast<char>(damaged[0x42] + 1);  // checksum no longer holds
    write_edid(L"DAMAGED", damaged);
    mend_monitor_size(monitor, "DISPLAY\\TST7E57\\DAMAGED_0");
    mend_monitor_size(monitor, Value{});  // no InstanceName
    EXPECT_FALSE(screen_size_in_millimetres(monitor));
    EXPECT_EQ(monitor.get("MaxHorizontalImageSize"), Value{std::uint64_t{34}});
    EXPECT_EQ(shown(monitor), "15.3 inch");
}
