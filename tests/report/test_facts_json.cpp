// The JSON of the raw facts, from canned connections: every value kind keeps its type, and a
// namespace, class or OS fact that fails shows its reason instead of vanishing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/fake_sources.h"
#include "facts_json.h"

namespace {

using nlohmann::ordered_json;

struct Fixture {
    fake::Connection w, w_root, w_storage;
    fake::OsFacts os;
    std::set<std::string> unopened;

    sysinfo::ConnectFunction connect() {
        return [this](std::string_view ns) -> std::unique_ptr<sysinfo::Connection> {
            if (unopened.count(std::string(ns)))
                throw sysinfo::WmiError("cannot open " + std::string(ns));
            fake::Connection* target = ns == sysinfo::NAMESPACE_DEFAULT ? &w
                                       : ns == sysinfo::NAMESPACE_WMI   ? &w_root
                                                                        : &w_storage;
            return std::make_unique<Forward>(*target);
        };
    }
    struct Forward : sysinfo::Connection {
        explicit Forward(sysinfo::Connection& t) : target(t) {}
        sysinfo::Instances instances(std::string_view c, const std::vector<std::string>& p,
                                     const std::optional<sysinfo::Filter>& f) override {
            return target.instances(c, p, f);
        }
        sysinfo::Connection& target;
    };
};

const ordered_json& cls(const ordered_json& j, const char* ns, const char* name) {
    return j.at("namespaces").at(ns).at("classes").at(name);
}

TEST(FactsJson, EachValueKeepsTheTypeItWasReadAs) {
    struct Case {
        sysinfo::Value value;
        ordered_json expected;
    };
    const Case cases[] = {
        {sysinfo::Value{}, nullptr},
        {true, true},
        {std::int64_t{-1048576}, -1048576},
        {std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint64_t>::max()},
        {std::string("Intel(R) UHD"), "Intel(R) UHD"},
        {sysinfo::Texts{"192.168.1.20", "fe80::1"},
         ordered_json::array({"192.168.1.20", "fe80::1"})},
        {sysinfo::Texts{}, ordered_json::array()},
    };
    for (const auto& c : cases) {
        const ordered_json got = report::value_json(c.value);
        EXPECT_EQ(got, c.expected) << sysinfo::describe(c.value);
        EXPECT_EQ(got.type(), c.expected.type()) << sysinfo::describe(c.value);
    }
    // A 64-bit size survives the text form exactly, not rounded through a double.
    EXPECT_EQ(report::json_text(report::value_json(std::numeric_limits<std::uint64_t>::max())),
              "18446744073709551615\n");
}

TEST(FactsJson, EveryCatalogPropertyOfEveryInstanceInOrderWithTheFilter) {
    Fixture f;
    f.w.add("Win32_Processor", {{"Name", fake::text("CPU A")}, {"Extra", fake::text("left out")}});
    f.w.add("Win32_Processor", {{"Name", fake::text("CPU B")}});
    f.w.add("Win32_NetworkAdapterConfiguration", {{"IPEnabled", true},
                                                  {"InterfaceIndex", fake::number(7)},
                                                  {"IPAddress", fake::list({"10.0.0.2"})}});
    f.w.add("Win32_NetworkAdapterConfiguration",
            {{"IPEnabled", false}, {"InterfaceIndex", fake::number(8)}});
    std::vector<std::string> problems;
    const ordered_json j = report::facts_json(f.connect(), &f.os, problems);

    EXPECT_EQ(j.at("schema_version"), report::SCHEMA_VERSION);
    const auto& cpus = cls(j, "root\\cimv2", "Win32_Processor").at("instances");
    ASSERT_EQ(cpus.size(), 2u);
    EXPECT_EQ(cpus[0], (ordered_json{{"Name", "CPU A"}}));  // only what the views read
    EXPECT_EQ(cpus[1].at("Name"), "CPU B");

    const auto& configs = cls(j, "root\\cimv2", "Win32_NetworkAdapterConfiguration");
    EXPECT_EQ(configs.at("filter"), (ordered_json{{"IPEnabled", true}}));
    ASSERT_EQ(configs.at("instances").size(), 1u);
    const auto& config = configs.at("instances")[0];
    std::vector<std::string> keys;
    for (const auto& item : config.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet",
                                        "DefaultIPGateway", "DNSServerSearchOrder"}));
    EXPECT_EQ(config.at("InterfaceIndex"), 7);
    EXPECT_TRUE(config.at("MACAddress").is_null());  // absent reads as null
    EXPECT_EQ(cls(j, "root\\wmi", "WmiMonitorBasicDisplayParams").at("instances"),
              ordered_json::array());
    EXPECT_TRUE(problems.empty());
}

TEST(FactsJson, FailuresShowTheirReasonAndHideNothingElse) {
    Fixture f;
    f.w.add("Win32_BIOS", {{"SerialNumber", fake::text("S1")}});
    f.w.fail_class("Win32_PnPSignedDriver");
    f.w_storage.add("MSFT_PhysicalDisk",
                    {{"MediaType", fake::number(4)}, {"Size", fake::unsigned_number(1)}});
    f.unopened.insert("root\\wmi");
    f.os.memory = 8ull << 30;
    f.os.host = "box";  // no identity, no address for it
    std::vector<std::string> problems;
    const ordered_json j = report::facts_json(f.connect(), &f.os, problems);

    const auto& drivers = cls(j, "root\\cimv2", "Win32_PnPSignedDriver");
    EXPECT_FALSE(drivers.contains("instances"));
    EXPECT_EQ(drivers.at("error"), "Query of Win32_PnPSignedDriver failed");
    EXPECT_EQ(cls(j, "root\\cimv2", "Win32_BIOS").at("instances")[0].at("SerialNumber"), "S1");
    // root\wmi failing does not keep the storage namespace from being read.
    EXPECT_EQ(j.at("namespaces").at("root\\wmi"),
              (ordered_json{{"error", "cannot open root\\wmi"}}));
    EXPECT_EQ(
        cls(j, "root\\Microsoft\\Windows\\Storage", "MSFT_PhysicalDisk").at("instances").size(),
        1u);
    EXPECT_TRUE(problems.empty()) << "only the default namespace makes the facts incomplete";

    const auto& os = j.at("os");
    EXPECT_EQ(os.at("TotalPhysicalMemory"), 8ull << 30);
    EXPECT_EQ(os.at("HostName"), "box");
    for (const char* name : {"Name", "Release", "Version", "HostIPv4"}) {
        EXPECT_TRUE(os.at(name).is_null()) << name;
        EXPECT_TRUE(os.at("errors").contains(name)) << name;
    }
    EXPECT_EQ(os.at("errors").at("HostIPv4"), "cannot resolve box");
}

TEST(FactsJson, AnUnopenedDefaultNamespaceIsAProblemAndWithoutOsFactsEveryFactIsNull) {
    Fixture f;
    f.unopened.insert("root\\cimv2");
    std::vector<std::string> problems;
    const ordered_json j = report::facts_json(f.connect(), nullptr, problems);
    EXPECT_EQ(j.at("namespaces").at("root\\cimv2"),
              (ordered_json{{"error", "cannot open root\\cimv2"}}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot open root\\cimv2"), std::string::npos);
    EXPECT_TRUE(j.at("os").at("TotalPhysicalMemory").is_null());
    EXPECT_EQ(j.at("os").at("errors").size(), 6u);
}

TEST(FactsJson, AnyBytesGiveValidJson) {
    // Invalid UTF-8 (a lone continuation byte, a truncated sequence, an overlong NUL) and
    // control characters, as a broken firmware string could hand them over.
    const std::string raw =
        std::string("A\x80") + "B\xE2\x82" + "C\xC0\x80" + "D\x01\x1b[31m\t\"\\";
    const std::string r = "\xEF\xBF\xBD";
    const std::string text =
        report::json_text(ordered_json{{"Model", report::value_json(raw)},
                                       {"IPAddress", report::value_json(sysinfo::Texts{raw})}});
    const auto parsed = nlohmann::json::parse(text);  // throws on invalid UTF-8
    const std::string expected = "A" + r + "B" + r + r + "C" + r + r + "D\x01\x1b[31m\t\"\\";
    EXPECT_EQ(parsed.at("Model"), expected);
    EXPECT_EQ(parsed.at("IPAddress")[0], expected);
    EXPECT_NE(text.find("\\u0001\\u001b[31m\\t\\\"\\\\"), std::string::npos) << text;
    // Bytes that reach the writer unreplaced (a reason text, say) still give valid JSON.
    EXPECT_NO_THROW(nlohmann::json::parse(report::json_text(ordered_json{{"error", raw}})));
}

}  // namespace
