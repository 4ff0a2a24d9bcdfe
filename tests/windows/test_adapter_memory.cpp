// The AdapterRAM mend reads the display driver's 64-bit size from the registry. The tests
// write made-up adapters into the (test prefix's) registry and remove them afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "sysinfo/windows/adapter_memory.h"

using namespace sysinfo;

namespace {

// The trailing backslash lets a subkey name such as 9901 be appended directly; SetUp and TearDown
// both rely on it.
const std::wstring CLASS_KEY =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}\\";
const std::wstring ENUM_KEY = L"SYSTEM\\CurrentControlSet\\Enum\\";

// The ull suffix makes the shift 64 bits wide. Both sizes need more than 32 bits (8 GiB is
// 8589934592), so a lookup that lost the upper half could not return them.
constexpr std::uint64_t k8GiB = 8ull << 30;
constexpr std::uint64_t k12GiB = 12ull << 30;

// Creates the key with any parents it lacks, or opens it if it is already there. The caller owns
// the handle and must close it. A failure is recorded by EXPECT_EQ but does not stop the test, and
// the handle returned is then null.
HKEY create(const std::wstring& path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

// REG_SZ data is measured in bytes and includes the terminator: with two-byte characters, a text
// of 4 is stored as (4 + 1) * 2 = 10 bytes.
void set_text(HKEY key, const wchar_t* name, const std::wstring& text) {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Lays the size out low byte first, as Windows stores a REG_QWORD, so the same bytes serve for
// REG_BINARY too. For 8 GiB, 0x200000000, data[4] is 2 and the other bytes are 0. A smaller
// `bytes` stores just the low end of the number.
void set_size(HKEY key, DWORD type, std::uint64_t size, DWORD bytes = 8) {
    BYTE data[8];
    for (int i = 0; i < 8; ++i) data[i] = static_cast<BYTE>(size >> (8 * i));
    RegSetValueExW(key, L"HardwareInformation.qwMemorySize", 0, type, data, bytes);
}

class AdapterMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        // Found through the device's Enum entry (REG_QWORD).
        HKEY a = create(CLASS_KEY + L"9901");
        set_text(a, L"MatchingDeviceId", L"pci\\ven_7e57&dev_0001");
        set_size(a, REG_QWORD, k8GiB);
        RegCloseKey(a);
        HKEY e = create(ENUM_KEY + L"PCI\\VEN_7E57&DEV_0001&SUBSYS_00000000\\4&TEST&0&0008");
        set_text(e, L"Driver", L"{4D36E968-E325-11CE-BFC1-08002BE10318}\\9901");
        RegCloseKey(e);
        // Found only by MatchingDeviceId (REG_BINARY, as some drivers write it).
        HKEY b = create(CLASS_KEY + L"9902");
        set_text(b, L"MatchingDeviceId", L"pci\\ven_7e57&dev_0002");
        set_size(b, REG_BINARY, k12GiB);
        RegCloseKey(b);
        // A size of the wrong width is not a 64-bit size.
        HKEY c = create(CLASS_KEY + L"9903");
        set_text(c, L"MatchingDeviceId", L"pci\\ven_7e57&dev_0003");
        set_size(c, REG_BINARY, 1ull << 30, 4);
        RegCloseKey(c);
        // AMD's form: the revision after the device, the device's ID has the subsystem between
        // (an RX 6600 XT's, as its driver writes it).
        HKEY d = create(CLASS_KEY + L"9904");
        set_text(d, L"MatchingDeviceId", L"PCI\\VEN_1002&DEV_73FF&REV_C1");
        set_size(d, REG_QWORD, k8GiB);
        RegCloseKey(d);
    }
    void TearDown() override {
        for (const wchar_t* k : {L"9901", L"9902", L"9903", L"9904"})
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, (CLASS_KEY + k).c_str());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                       (ENUM_KEY + L"PCI\\VEN_7E57&DEV_0001&SUBSYS_00000000").c_str());
    }
};

}  // namespace

TEST_F(AdapterMemory, RegistryLookup) {
    struct Case {
        const char* pnp_id;
        std::optional<std::uint64_t> expected;
    };
    const Case cases[] = {
        {"PCI\\VEN_7E57&DEV_0001&SUBSYS_00000000\\4&TEST&0&0008", k8GiB},
        {"PCI\\VEN_7E57&DEV_0002&SUBSYS_12345678&REV_A1\\4&OTHER&0&0010", k12GiB},
        {"pci\\ven_7e57&dev_0002\\lower&case", k12GiB},
        {"PCI\\VEN_7E57&DEV_00021\\NOT&THE&SAME", std::nullopt},  // longer device number
        {"PCI\\VEN_7E57&DEV_0003\\X", std::nullopt},
        {"PCI\\VEN_7E57&DEV_0009\\UNKNOWN", std::nullopt},
        {"PCI\\VEN_1002&DEV_73FF&SUBSYS_23361458&REV_C1\\6&2B4E3D1C&0&00000019", k8GiB},
        {"PCI\\VEN_1002&DEV_73FF&SUBSYS_23361458&REV_C7\\6&2B4E3D1C&0&00000019", k8GiB},
        {"PCI\\VEN_1002&DEV_73EF&SUBSYS_23361458&REV_C1\\6&2B4E3D1C&0&00000019", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry_adapter_memory(c.pnp_id), c.expected) << c.pnp_id;
}

TEST_F(AdapterMemory, MendOnlyACappedFigure) {
    const Value big_card = std::string("PCI\\VEN_7E57&DEV_0001&SUBSYS_00000000\\4&TEST&0&0008");
    // Two figures count as capped: 4293918720, which is 4 GiB less 1 MiB, and 4294967295, the
    // largest 32-bit number.
    EXPECT_EQ(mend_adapter_ram(std::uint64_t{4293918720u}, big_card), Value{k8GiB});
    EXPECT_EQ(mend_adapter_ram(std::uint64_t{4294967295u}, big_card), Value{k8GiB});
    // Below the cap WMI's figure is right, whatever the registry says.
    EXPECT_EQ(mend_adapter_ram(std::uint64_t{2147483648u}, big_card),
              Value{std::uint64_t{2147483648u}});
    // Nothing better known: unchanged, null stays null.
    const Value unknown = std::string("PCI\\VEN_7E57&DEV_0009\\UNKNOWN");
    EXPECT_EQ(mend_adapter_ram(std::uint64_t{4293918720u}, unknown),
              Value{std::uint64_t{4293918720u}});
    // Without a device ID there is nothing to look up, so the figure stays as well.
    EXPECT_EQ(mend_adapter_ram(std::uint64_t{4293918720u}, Value{}),
              Value{std::uint64_t{4293918720u}});
    EXPECT_TRUE(is_null(mend_adapter_ram(Value{}, big_card)));
}

// The recording keeps WMI's figure beside the mended one, and only where the mend changed it.
TEST_F(AdapterMemory, MendOfAnInstanceKeepsWmisFigureBesideIt) {
    const Value big_card = std::string("PCI\\VEN_7E57&DEV_0001&SUBSYS_00000000\\4&TEST&0&0008");
    Instance capped;
    capped.set("AdapterRAM", std::uint64_t{4293918720u}, Origin{false, "VT_I4", std::nullopt});
    mend_adapter_ram(capped, big_card);
    EXPECT_EQ(capped.get("AdapterRAM"), Value{k8GiB});
    // The variant type still tells how WMI delivered the figure, although the mended 8 GiB would
    // not fit in a VT_I4.
    EXPECT_EQ(capped.origin("AdapterRAM").variant, "VT_I4");
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(capped.origin("AdapterRAM").unmended);
    EXPECT_EQ(*capped.origin("AdapterRAM").unmended, Value{std::uint64_t{4293918720u}});

    Instance small;
    small.set("AdapterRAM", std::uint64_t{2147483648u}, Origin{false, "VT_I4", std::nullopt});
    mend_adapter_ram(small, big_card);
    EXPECT_EQ(small.get("AdapterRAM"), Value{std::uint64_t{2147483648u}});
    EXPECT_FALSE(small.origin("AdapterRAM").unmended);
}
