// The real COM client against the WMI of the system it runs on (Wine in the test run).
#include <gtest/gtest.h>
// windows.h first, the other Windows headers need it.
// clang-format off
#include <windows.h>
#include <ole2.h>
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "sysinfo/catalog.h"
#include "sysinfo/wmi.h"

using namespace sysinfo;

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::set<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> out;
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

bool is_ipv4(std::string_view s) {
    return !s.empty() && s.find(':') == std::string_view::npos &&
           std::count(s.begin(), s.end(), '.') == 3;
}

class LiveWmi : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { w_ = connect(NAMESPACE_DEFAULT).release(); }
    static void TearDownTestSuite() {
        delete w_;
        w_ = nullptr;
    }
    static Connection* w_;
};
Connection* LiveWmi::w_ = nullptr;

}  // namespace

TEST_F(LiveWmi, SingleInstanceClassesGiveTexts) {
    for (const char* cls : {"Win32_ComputerSystem", "Win32_BIOS", "Win32_BaseBoard"}) {
        for (const auto& entry : catalog()) {
            if (entry.class_name != cls) continue;
            Instances all = w_->instances(entry.class_name, entry.properties);
            ASSERT_EQ(all.size(), 1u) << cls;
            for (const auto& p : entry.properties) {
                EXPECT_TRUE(std::holds_alternative<std::string>(all[0].get(p)))
                    << cls << "." << p << " = " << describe(all[0].get(p));
            }
        }
    }
}

TEST_F(LiveWmi, ProcessorNameIsTheHostsCpu) {
    Instances cpus = w_->instances("Win32_Processor", {"Name"});
    ASSERT_FALSE(cpus.empty());
    auto* name = std::get_if<std::string>(&cpus[0].get("Name"));
    ASSERT_NE(name, nullptr) << describe(cpus[0].get("Name"));
    const std::string host = env("TOVARO_HOST_CPU_NAME");
    if (host.empty()) GTEST_SKIP() << "the host's CPU name was not handed over";
    EXPECT_EQ(*name, host);
}

TEST_F(LiveWmi, VideoControllerNumbersAreUnsigned) {
    Instances gpus = w_->instances(
        "Win32_VideoController",
        {"Name", "AdapterRAM", "CurrentHorizontalResolution", "CurrentVerticalResolution"});
    ASSERT_FALSE(gpus.empty());
    for (const auto& gpu : gpus) {
        EXPECT_TRUE(std::holds_alternative<std::string>(gpu.get("Name")));
        // A uint32 that a signed read would turn negative (Wine reports -1048576).
        auto ram = std::get_if<std::uint64_t>(&gpu.get("AdapterRAM"));
        ASSERT_NE(ram, nullptr) << describe(gpu.get("AdapterRAM"));
        EXPECT_GT(*ram, 0u);
        EXPECT_LE(*ram, 0xFFFFFFFFull * 64);
        auto width = as_unsigned(gpu.get("CurrentHorizontalResolution"));
        auto height = as_unsigned(gpu.get("CurrentVerticalResolution"));
        ASSERT_TRUE(width && height) << describe(gpu.get("CurrentHorizontalResolution"));
        EXPECT_GE(*width, 320u);
        EXPECT_GE(*height, 200u);
        // Only the properties asked for, PNPDeviceID read for the mend stays inside.
        EXPECT_FALSE(gpu.has("PNPDeviceID"));
    }
}

TEST_F(LiveWmi, MissingPropertiesReadAsNullButInstancesCount) {
    Instances devices = w_->instances("Win32_PnPEntity", {"Service", "Caption", "DeviceID"});
    ASSERT_FALSE(devices.empty());
    for (const auto& d : devices) {
        EXPECT_TRUE(std::holds_alternative<std::string>(d.get("DeviceID")));
        // Whatever the provider has: text or null, never anything else.
        for (const char* p : {"Service", "Caption"}) {
            const Value& v = d.get(p);
            EXPECT_TRUE(is_null(v) || std::holds_alternative<std::string>(v)) << describe(v);
        }
    }
    Instances only_missing = w_->instances("Win32_PnPEntity", {"NoSuchProperty"});
    EXPECT_EQ(only_missing.size(), devices.size());
    for (const auto& d : only_missing) EXPECT_TRUE(is_null(d.get("NoSuchProperty")));
}

// What the recording keeps besides the value: the VARIANT type, and absent where Get gives
// WBEM_E_NOT_FOUND (Wine's PnPEntity has no Service and no Caption).
TEST_F(LiveWmi, EachValueCarriesItsVariantTypeOrIsAbsent) {
    Instances gpus = w_->instances("Win32_VideoController", {"Name", "AdapterRAM"});
    ASSERT_FALSE(gpus.empty());
    EXPECT_EQ(gpus[0].origin("Name").variant, "VT_BSTR");
    EXPECT_EQ(gpus[0].origin("AdapterRAM").variant, "VT_I4");
    EXPECT_FALSE(gpus[0].origin("AdapterRAM").absent);
    Instances devices = w_->instances("Win32_PnPEntity", {"DeviceID", "NoSuchProperty"});
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices[0].origin("DeviceID").variant, "VT_BSTR");
    EXPECT_TRUE(devices[0].origin("NoSuchProperty").absent);
    EXPECT_TRUE(devices[0].origin("NoSuchProperty").variant.empty());
}

TEST_F(LiveWmi, NetworkAdaptersAndConfigurations) {
    Instances adapters = w_->instances(
        "Win32_NetworkAdapter",
        {"AdapterType", "Name", "InterfaceIndex", "NetConnectionID", "NetConnectionStatus"});
    ASSERT_FALSE(adapters.empty());
    for (const auto& a : adapters) {
        EXPECT_TRUE(as_unsigned(a.get("InterfaceIndex")).has_value())
            << describe(a.get("InterfaceIndex"));
        const Value& status = a.get("NetConnectionStatus");
        EXPECT_TRUE(is_null(status) || as_unsigned(status)) << describe(status);
    }

    const Filter enabled{"IPEnabled", true};
    Instances configs = w_->instances("Win32_NetworkAdapterConfiguration",
                                      {"MACAddress", "IPAddress", "IPSubnet", "DefaultIPGateway",
                                       "DNSServerSearchOrder", "IPEnabled"},
                                      enabled);
    ASSERT_FALSE(configs.empty()) << "the filter must match the enabled interfaces";
    std::set<std::string> wmi_ipv4;
    for (const auto& c : configs) {
        EXPECT_EQ(c.get("IPEnabled"), Value{true});
        // An enabled interface without addresses has null lists (Wine shows such ifb ports).
        if (is_null(c.get("IPAddress"))) {
            EXPECT_TRUE(is_null(c.get("IPSubnet"))) << describe(c.get("IPSubnet"));
            continue;
        }
        auto* addresses = std::get_if<Texts>(&c.get("IPAddress"));
        auto* subnets = std::get_if<Texts>(&c.get("IPSubnet"));
        ASSERT_TRUE(addresses && subnets) << describe(c.get("IPAddress"));
        EXPECT_EQ(addresses->size(), subnets->size());
        for (const auto& a : *addresses)
            if (is_ipv4(a)) wmi_ipv4.emplace(a);
        for (const char* p : {"DefaultIPGateway", "DNSServerSearchOrder"}) {
            const Value& v = c.get(p);
            EXPECT_TRUE(is_null(v) || std::holds_alternative<Texts>(v)) << p << describe(v);
        }
    }
    wmi_ipv4.erase("127.0.0.1");
    const std::string host = env("TOVARO_HOST_IPV4");
    if (host.empty()) GTEST_SKIP() << "the host's IPv4 addresses were not handed over";
    EXPECT_EQ(wmi_ipv4, words(host));

    // The opposite filter and a filter on a property the class lacks match nothing.
    for (const auto& c : w_->instances("Win32_NetworkAdapterConfiguration", {"IPEnabled"},
                                       Filter{"IPEnabled", false}))
        EXPECT_EQ(c.get("IPEnabled"), Value{false});
    EXPECT_TRUE(w_->instances("Win32_NetworkAdapterConfiguration", {"MACAddress"},
                              Filter{"NoSuchProperty", true})
                    .empty());
}

TEST_F(LiveWmi, FilterOnTextIsQuoted) {
    Instances cpus = w_->instances("Win32_Processor", {"Name", "DeviceID"});
    ASSERT_FALSE(cpus.empty());
    const Value id = cpus[0].get("DeviceID");
    ASSERT_TRUE(std::holds_alternative<std::string>(id));
    EXPECT_EQ(w_->instances("Win32_Processor", {"Name"}, Filter{"DeviceID", id}).size(), 1u);
    // A quote in the value cannot widen the query. WMI reads the escaped quote as text and
    // matches nothing; Wine's parser knows no escapes and rejects the query.
    try {
        EXPECT_TRUE(w_->instances("Win32_Processor", {"Name"},
                                  Filter{"DeviceID", std::string("x' OR DeviceID <> '")})
                        .empty());
    } catch (const WmiError& e) {
        EXPECT_NE(std::string(e.what()).find("0x80041017"), std::string::npos) << e.what();
    }
}

TEST_F(LiveWmi, AllPropertiesWhenNoneNamed) {
    Instances systems = w_->instances("Win32_ComputerSystem", {});
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_GT(systems[0].properties().size(), 3u);
    EXPECT_TRUE(std::holds_alternative<std::string>(systems[0].get("Model")));
}

TEST_F(LiveWmi, UnknownAndUnservedClassesGiveEmptyLists) {
    EXPECT_TRUE(w_->instances("Win32_NoSuchClass", {"Name"}).empty());
    EXPECT_THROW(w_->instances("Win32_Bad Name", {"Name"}), WmiError);
    EXPECT_THROW(w_->instances("Win32_BIOS", {"Serial,Number"}), WmiError);
}

// Every class of the catalog reads, in every namespace, each value of a usable kind; what
// Wine does not serve comes back empty rather than failing.
TEST(LiveCatalog, EveryEntryReads) {
    for (auto ns : catalog_namespaces()) {
        std::unique_ptr<Connection> c;
        ASSERT_NO_THROW(c = connect(ns)) << ns;
        for (const auto& entry : catalog()) {
            if (entry.name_space != ns) continue;
            Instances all;
            ASSERT_NO_THROW(all = c->instances(entry.class_name, entry.properties, entry.filter))
                << entry.class_name;
            for (const auto& i : all) {
                for (const auto& p : entry.properties) EXPECT_TRUE(i.has(p)) << p;
            }
        }
    }
}

TEST(LiveCatalog, UnknownNamespaceThrowsReadableError) {
    try {
        connect("root\\nonexistent");
        FAIL() << "expected WmiError";
    } catch (const WmiError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("root\\nonexistent"), std::string::npos) << message;
        EXPECT_NE(message.find("0x8004100E"), std::string::npos) << message;
    }
}

TEST(LiveCatalog, ConnectionsAreIndependentAndReusable) {
    auto a = connect(NAMESPACE_DEFAULT);
    auto b = connect(NAMESPACE_DEFAULT);
    a.reset();  // leaving COM for one must not break the other
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b->instances("Win32_BIOS", {"SerialNumber"}).size(), 1u);
}

// Qt's Windows platform makes the GUI thread an STA before the program connects: the
// client must work there (CoInitializeEx answers RPC_E_CHANGED_MODE) and leave the
// thread's apartment as it found it.
TEST(LiveCatalog, WorksOnAThreadQtMadeAnSta) {
    std::string outcome;
    std::thread gui([&] {
        if (FAILED(OleInitialize(nullptr))) {
            outcome = "OleInitialize failed";
            return;
        }
        try {
            auto w = connect(NAMESPACE_DEFAULT);
            outcome = w->instances("Win32_Processor", {"Name"}).size() == 1 ? "ok" : "no CPU";
            w.reset();
            // Still an STA: joining the multithreaded apartment must still be refused.
            HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            if (hr != RPC_E_CHANGED_MODE) outcome = "apartment changed";
            if (SUCCEEDED(hr)) CoUninitialize();
        } catch (const std::exception& e) {
            outcome = e.what();
        }
        OleUninitialize();
    });
    gui.join();
    EXPECT_EQ(outcome, "ok");
}
