// The report's JSON (schema 2), from canned connections: every value kind keeps its type, each
// property its CIM type and origin, and a namespace, class or OS fact that fails shows its
// reason instead of vanishing. Read back and recorded again, it is the same JSON.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/fake_sources.h"
#include "facts_json.h"
#include "recording_check.h"
#include "sysinfo/recorded/json_reader.h"
#include "sysinfo/recorded/recording_file.h"
#include "views/text.h"

namespace {

using nlohmann::ordered_json;

// Holds canned data for three namespaces and the OS facts, and hands it to the recorder the way a
// machine would be reached. A test fills the fakes, passes connect() and `os` to report_of, which
// takes a recording and turns it into JSON, and then compares that JSON; the round-trip test also
// parses the text and replays it in place of the fakes. A namespace listed in `unopened` throws
// instead of opening. The fakes stay owned here, so a fixture has to outlive the functions and
// connections it gave out.
struct Fixture {
    fake::Connection w, w_root, w_storage;
    fake::OsFacts os;
    std::set<std::string> unopened;

    // The lambda keeps `this` and looks at the fakes when it is called, so data added after
    // connect() still counts. Any namespace other than the default one and root\wmi lands on
    // `w_storage`.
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
    // The recorder wants a connection it owns, while the fakes live in the fixture: this one can
    // be destroyed freely, as it holds a mere reference.
    struct Forward : sysinfo::Connection {
        explicit Forward(sysinfo::Connection& t) : target(t) {}
        sysinfo::Instances instances(std::string_view c, const std::vector<std::string>& p,
                                     const std::optional<sysinfo::Filter>& f) override {
            return target.instances(c, p, f);
        }
        sysinfo::Connection& target;
    };
};

namespace rec = sysinfo::recorded;

// `ns` is the short key of the JSON ("cimv2", "wmi", "storage"), not the namespace path. at()
// throws on a missing key, so an absent class ends the test instead of reading as empty. The
// result refers into `j`.
const ordered_json& cls(const ordered_json& j, const char* ns, const char* name) {
    return j.at("wmi").at(ns).at("classes").at(name);
}

// Replaces the time, host and program details with constants. Without that, two recordings of the
// same facts could differ in their text, and the byte-for-byte comparisons below depend on their
// being equal.
rec::Recording recording_of(const sysinfo::ConnectFunction& connect, sysinfo::OsFacts* os) {
    rec::Recording recording = rec::take_recording(connect, os);
    recording.taken = {"2026-12-18T23:20:05Z", "box", "linux", "tovaro-report", "1.0.0"};
    return recording;
}

std::string report_of(const sysinfo::ConnectFunction& connect, sysinfo::OsFacts* os) {
    return report::report_text(recording_of(connect, os));
}

// The text as nlohmann lays it out: what the report wrote before it was written as a stream.
ordered_json parsed(const std::string& text) {
    ordered_json j = ordered_json::parse(text);
    EXPECT_EQ(j.dump(2) + "\n", text);
    return j;
}

std::string value_text(const sysinfo::Value& value) {
    std::string text;
    report::JsonOut out(text);
    report::write_value(out, value);
    return text;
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
        const ordered_json got = ordered_json::parse(value_text(c.value));
        EXPECT_EQ(got, c.expected) << sysinfo::describe(c.value);
        EXPECT_EQ(got.type(), c.expected.type()) << sysinfo::describe(c.value);
    }
    // A 64-bit size survives the text form exactly, not rounded through a double.
    EXPECT_EQ(value_text(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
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
    const ordered_json j = parsed(report_of(f.connect(), &f.os));

    EXPECT_EQ(j.at("schema_version"), 2);
    std::vector<std::string> top;
    for (const auto& item : j.items()) top.push_back(item.key());
    EXPECT_EQ(top, (std::vector<std::string>{"schema_version", "machine", "summary", "wmi", "os",
                                             "errors"}));
    EXPECT_EQ(j.at("wmi").at("cimv2").at("namespace"), "root\\cimv2");
    EXPECT_EQ(j.at("wmi").at("storage").at("namespace"), "root\\Microsoft\\Windows\\Storage");
    const auto& cpus = cls(j, "cimv2", "Win32_Processor").at("instances");
    ASSERT_EQ(cpus.size(), 2u);
    // Only what the views read, with its CIM type; no VARIANT where there is none.
    EXPECT_EQ(cpus[0], (ordered_json{{"Name", {{"cim", "string"}, {"value", "CPU A"}}}}));
    EXPECT_EQ(cpus[1].at("Name").at("value"), "CPU B");

    const auto& configs = cls(j, "cimv2", "Win32_NetworkAdapterConfiguration");
    EXPECT_EQ(configs.at("filter"),
              (ordered_json{{"property", "IPEnabled"}, {"cim", "boolean"}, {"value", true}}));
    ASSERT_EQ(configs.at("instances").size(), 1u);
    const auto& config = configs.at("instances")[0];
    std::vector<std::string> keys;
    for (const auto& item : config.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet",
                                        "DefaultIPGateway", "DNSServerSearchOrder"}));
    EXPECT_EQ(config.at("InterfaceIndex"), (ordered_json{{"cim", "uint32"}, {"value", 7}}));
    EXPECT_EQ(config.at("MACAddress"), (ordered_json{{"absent", true}}));
    EXPECT_EQ(config.at("IPAddress").at("cim"), "string[]");
    EXPECT_EQ(cls(j, "wmi", "WmiMonitorBasicDisplayParams").at("instances"), ordered_json::array());
    EXPECT_EQ(j.at("errors").size(), 6u) << "the facts the fake leaves unset fail";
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
    const ordered_json j = parsed(report_of(f.connect(), &f.os));

    const auto& drivers = cls(j, "cimv2", "Win32_PnPSignedDriver");
    EXPECT_EQ(drivers.at("instances"), ordered_json::array());
    EXPECT_EQ(drivers.at("error"),
              (ordered_json{{"code", nullptr}, {"text", "Query of Win32_PnPSignedDriver failed"}}));
    EXPECT_EQ(cls(j, "cimv2", "Win32_BIOS").at("instances")[0].at("SerialNumber").at("value"),
              "S1");
    // root\wmi failing does not keep the storage namespace from being read.
    EXPECT_EQ(j.at("wmi").at("wmi"),
              (ordered_json{{"namespace", "root\\wmi"},
                            {"error", {{"code", nullptr}, {"text", "cannot open root\\wmi"}}},
                            {"classes", ordered_json::object()}}));
    EXPECT_EQ(cls(j, "storage", "MSFT_PhysicalDisk").at("instances").size(), 1u);

    const auto& os = j.at("os");
    EXPECT_EQ(os.at("TotalPhysicalMemory"), (ordered_json{{"value", 8ull << 30}}));
    EXPECT_EQ(os.at("HostName"), (ordered_json{{"value", "box"}}));
    for (const char* name : {"Name", "Release", "Version", "HostIPv4"}) {
        EXPECT_TRUE(os.at(name).at("value").is_null()) << name;
        EXPECT_TRUE(os.at(name).contains("error")) << name;
    }
    EXPECT_EQ(os.at("HostIPv4").at("error").at("text"), "cannot resolve box");

    // Every failure once, in the order met.
    std::vector<std::string> where;
    for (const auto& e : j.at("errors")) where.push_back(e.at("where"));
    EXPECT_EQ(where,
              (std::vector<std::string>{"wmi.cimv2.Win32_PnPSignedDriver", "wmi.wmi", "os.Name",
                                        "os.Release", "os.Version", "os.HostIPv4"}));
}

TEST(FactsJson, WithoutOsFactsEveryFactCarriesTheReason) {
    Fixture f;
    f.unopened.insert("root\\cimv2");
    rec::Recording recording = rec::take_recording(
        f.connect(), nullptr, rec::Failure{std::nullopt, "no facts here", std::nullopt});
    const ordered_json j = parsed(report::report_text(recording));
    EXPECT_EQ(j.at("wmi").at("cimv2").at("error").at("text"), "cannot open root\\cimv2");
    EXPECT_EQ(j.at("os").at("error").at("text"), "no facts here");
    EXPECT_TRUE(j.at("os").at("TotalPhysicalMemory").at("value").is_null());
    EXPECT_EQ(j.at("os").at("HostIPv4").at("error").at("text"), "no facts here");
}

// What only Windows hands over: the VARIANT type, a property the provider lacks, WMI's
// figure beside a mended one, an HRESULT. All of it is written, read back and written again
// byte for byte.
TEST(FactsJson, ARecordingReadBackIsRecordedAgainExactly) {
    Fixture f;
    sysinfo::Instance gpu;
    gpu.set("Name", std::string("GPU \xE2\x80\xA2"), sysinfo::Origin{false, "VT_BSTR", {}});
    gpu.set("AdapterRAM", std::uint64_t{8589934592u},
            sysinfo::Origin{false, "VT_I4", sysinfo::Value{std::uint64_t{4293918720u}}});
    gpu.set("CurrentHorizontalResolution", sysinfo::Value{}, sysinfo::Origin{false, "VT_NULL", {}});
    f.w.add("Win32_VideoController", gpu);
    sysinfo::Instance entity;
    entity.set("Service", sysinfo::Value{}, sysinfo::Origin{true, {}, {}});
    f.w.add("Win32_PnPEntity", entity);
    f.w.add("Win32_NetworkAdapterConfiguration",
            {{"IPEnabled", true},
             {"IPAddress", fake::list({"10.0.0.2", "fe80::1"})},
             {"DefaultIPGateway", sysinfo::Texts{}}});
    f.w.add("MSFT_PhysicalDisk", {});
    f.w_storage.add("MSFT_PhysicalDisk", {{"MediaType", fake::number(4)},
                                          {"Size", std::numeric_limits<std::uint64_t>::max()}});
    f.w_root.add("WmiMonitorBasicDisplayParams", {{"MaxHorizontalImageSize", fake::number(34)}});
    f.os.memory = 17179869184ull;
    f.os.identity = sysinfo::OsIdentity{"Microsoft Windows 11 Pro", "", "10.0.22631"};
    f.os.host = "LAPTOP";
    f.os.addresses["LAPTOP"] = "192.168.1.20";
    // A failure with an HRESULT, as the COM client throws it.
    struct Denied : sysinfo::Connection {
        sysinfo::Instances instances(std::string_view, const std::vector<std::string>&,
                                     const std::optional<sysinfo::Filter>&) override {
            throw sysinfo::WmiError("access denied", 0x80041003u);
        }
    };
    auto connect = [&](std::string_view ns) -> std::unique_ptr<sysinfo::Connection> {
        if (ns == sysinfo::NAMESPACE_STORAGE)
            throw sysinfo::WmiError("invalid namespace", 0x8004100Eu);
        return f.connect()(ns);
    };
    const std::string first = report_of(connect, &f.os);
    const auto j = nlohmann::json::parse(first);
    const auto& ram = j.at("wmi")
                          .at("cimv2")
                          .at("classes")
                          .at("Win32_VideoController")
                          .at("instances")[0]
                          .at("AdapterRAM");
    EXPECT_EQ(ram, (nlohmann::json{{"cim", "uint32"},
                                   {"variant", "VT_I4"},
                                   {"value", 4293918720u},
                                   {"mended", 8589934592u}}));
    EXPECT_EQ(j.at("wmi").at("storage").at("error"),
              (nlohmann::json{{"code", "0x8004100E"}, {"text", "invalid namespace"}}));

    auto loaded = std::make_shared<const rec::Recording>(rec::parse_recording(first));
    auto replayed_os = rec::replay_os_facts(loaded);
    const std::string again = report_of(rec::replay_connect(loaded), replayed_os.get());
    EXPECT_EQ(again, first);

    // The same with a class that failed with its code.
    auto denied = [&](std::string_view ns) -> std::unique_ptr<sysinfo::Connection> {
        if (ns == sysinfo::NAMESPACE_WMI) return std::make_unique<Denied>();
        return f.connect()(ns);
    };
    const std::string with_code = report_of(denied, &f.os);
    EXPECT_NE(with_code.find("\"code\": \"0x80041003\""), std::string::npos);
    auto loaded_denied = std::make_shared<const rec::Recording>(rec::parse_recording(with_code));
    auto denied_os = rec::replay_os_facts(loaded_denied);
    EXPECT_EQ(report_of(rec::replay_connect(loaded_denied), denied_os.get()), with_code);
}

// One rule for broken UTF-8 everywhere in the JSON: values, OS facts and error texts alike
// give one U+FFFD per byte, as the text and the clipboard do.
TEST(FactsJson, BrokenUtf8IsReplacedByteByByteInFactsAndErrorsToo) {
    const std::string raw = "B\xE2\x82Z";  // a cut-off three-byte sequence
    const std::string r = "\xEF\xBF\xBD";
    const std::string expected = "B" + r + r + "Z";
    Fixture f;
    f.w.add("Win32_Processor", {{"Name", raw}});
    f.w.fail_class("Win32_BIOS");
    f.os.identity = sysinfo::OsIdentity{raw, raw, raw};
    f.os.host = raw;
    auto connect = [&](std::string_view ns) -> std::unique_ptr<sysinfo::Connection> {
        if (ns == sysinfo::NAMESPACE_WMI) throw sysinfo::WmiError("cannot open " + raw);
        return f.connect()(ns);
    };
    const auto j = nlohmann::json::parse(report_of(connect, &f.os));
    EXPECT_EQ(cls(j, "cimv2", "Win32_Processor").at("instances")[0].at("Name").at("value"),
              expected);
    EXPECT_EQ(j.at("os").at("Name").at("value"), expected);
    EXPECT_EQ(j.at("os").at("HostName").at("value"), expected);
    EXPECT_EQ(j.at("wmi").at("wmi").at("error").at("text"), "cannot open " + expected);
    EXPECT_EQ(j.at("errors")[1].at("text"), "cannot open " + expected);
}

TEST(FactsJson, AnyBytesGiveValidJson) {
    // Invalid UTF-8 (a lone continuation byte, a truncated sequence, an overlong NUL) and
    // control characters, as a broken firmware string could hand them over.
    const std::string raw =
        std::string("A\x80") + "B\xE2\x82" + "C\xC0\x80" + "D\x01\x1b[31m\t\"\\";
    const std::string r = "\xEF\xBF\xBD";
    std::string text;
    report::JsonOut out(text);
    out.begin_object();
    out.key("Model");
    report::write_value(out, raw);
    out.key("IPAddress");
    report::write_value(out, sysinfo::Texts{raw});
    out.key("error\n" + raw);
    out.string(raw);
    out.end_object();
    const auto parsed = nlohmann::json::parse(text);  // throws on invalid UTF-8
    const std::string expected = "A" + r + "B" + r + r + "C" + r + r + "D\x01\x1b[31m\t\"\\";
    EXPECT_EQ(parsed.at("Model"), expected);
    EXPECT_EQ(parsed.at("IPAddress")[0], expected);
    EXPECT_NE(text.find("\\u0001\\u001b[31m\\t\\\"\\\\"), std::string::npos) << text;
    // Names too (a recorded key), whatever their bytes.
    EXPECT_EQ(parsed.at("error\n" + expected), expected);
}

// A text laid out whole (a file's own summary, as long as the file) reaches the sink in
// bounded pieces, each whole characters (a console takes no half a character), the same bytes
// as without a sink.
TEST(FactsJson, ALongLaidOutTextIsHandedOnInWholeCharacters) {
    std::string long_text = "\"";
    while (long_text.size() < 300 * 1024) long_text += "ab\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    long_text += "\"";
    auto write = [&](report::JsonOut& out) {
        out.begin_object();
        out.key("summary");
        out.laid_out(long_text);
        out.end_object();
        out.flush();
    };
    std::string whole;
    report::JsonOut plain(whole);
    write(plain);
    std::string held, joined;
    std::size_t pieces = 0;
    report::JsonOut streamed(held, [&](std::string_view piece) {
        ++pieces;
        EXPECT_LE(piece.size(), 256u * 1024);
        EXPECT_EQ(views::valid_utf8(piece), piece);
        joined += piece;
    });
    write(streamed);
    EXPECT_GT(pieces, 3u);
    EXPECT_EQ(joined, whole);
}

// What JSON lets through raw but a terminal or a page acts on is written as \uXXXX: DEL, the
// C1 controls (U+009B is a terminal's CSI), U+2028/U+2029 and the bidirectional controls;
// their neighbours, right-to-left letters among them, stay as they are. The values do not
// change: read back they are the raw characters, and a recording of them is written again
// byte for byte, its summary (laid out from documents) the same as its facts'.
TEST(FactsJson, CharactersATerminalOrAPageActsOnAreEscaped) {
    struct Case {
        std::string raw, written;
    } cases[] = {
        {"a\x7F"
         "b",
         "a\\u007fb"},
        {"\x1B[2J", "\\u001b[2J"},
        {"~", "~"},
        {"\xC2\x80", "\\u0080"},
        {"x\xC2\x9B"
         "31m",
         "x\\u009b31m"},
        {"\xC2\x9F", "\\u009f"},
        {"\xC2\xA0", "\xC2\xA0"},  // NO-BREAK SPACE, after the C1 controls
        {"\xD8\x9C", "\\u061c"},
        {"\xD8\x9B", "\xD8\x9B"},                  // ARABIC SEMICOLON
        {"\xD7\x90\xD7\x91", "\xD7\x90\xD7\x91"},  // Hebrew letters
        {"\xE2\x80\x8D", "\xE2\x80\x8D"},          // ZERO WIDTH JOINER
        {"\xE2\x80\x8E", "\\u200e"},
        {"\xE2\x80\x8F", "\\u200f"},
        {"\xE2\x80\xA7", "\xE2\x80\xA7"},
        {"a\xE2\x80\xA8"
         "b",
         "a\\u2028b"},
        {"\xE2\x80\xA9", "\\u2029"},
        {"\xE2\x80\xAA", "\\u202a"},
        {"Driver\xE2\x80\xAE"
         "1.0v",
         "Driver\\u202e1.0v"},
        {"\xE2\x80\xAF", "\xE2\x80\xAF"},
        {"\xE2\x81\xA5", "\xE2\x81\xA5"},
        {"\xE2\x81\xA6", "\\u2066"},
        {"\xE2\x81\xA9", "\\u2069"},
        {"\xE2\x81\xAA", "\xE2\x81\xAA"},
        {"\xC2\x9B\xFF", "\\u009b\xEF\xBF\xBD"},  // a broken byte beside one
    };
    std::string all;
    for (const auto& c : cases) {
        const std::string quoted = "\"" + c.written + "\"";
        EXPECT_EQ(value_text(c.raw), quoted) << c.written;
        // A document's texts (the summary's members) the same way.
        std::string from_document;
        report::JsonOut out(from_document);
        out.document(ordered_json(c.raw));
        EXPECT_EQ(from_document, quoted) << c.written;
        const std::string mended = c.raw.back() == '\xFF' ? "\xC2\x9B\xEF\xBF\xBD" : c.raw;
        EXPECT_EQ(rec::json::Reader(quoted).string(), mended) << c.written;
        EXPECT_EQ(nlohmann::json::parse(quoted), mended) << c.written;
        all += mended;
    }
    // In a recording: the model (the summary's, from a document) and a driver (written alone).
    Fixture f;
    f.w.add("Win32_ComputerSystem", {{"Model", all}});
    f.w.add("Win32_PnPSignedDriver", {{"DeviceName", all}, {"DriverVersion", std::string("1")}});
    f.os.host = "box";  // as recording_of's machine.host
    const std::string first = report_of(f.connect(), &f.os);
    for (const char* raw : {"\x7F", "\xC2\x9B", "\xE2\x80\xA8", "\xE2\x80\xAE", "\xD8\x9C"})
        EXPECT_EQ(first.find(raw), std::string::npos) << first;
    const auto j = nlohmann::json::parse(first);
    EXPECT_EQ(j.at("summary").at("model"), all);
    EXPECT_EQ(j.at("summary").at("drivers")[0].at("name"), all);
    auto loaded = std::make_shared<const rec::Recording>(rec::parse_recording(first));
    auto replayed_os = rec::replay_os_facts(loaded);
    EXPECT_EQ(report_of(rec::replay_connect(loaded), replayed_os.get()), first);
    EXPECT_EQ(report::changed_after_recording(*loaded), std::nullopt);
}

}  // namespace
