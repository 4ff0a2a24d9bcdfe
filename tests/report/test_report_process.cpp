// The installed program as a user runs it: arguments, the text of each view, the JSON of the
// laptop fixture tree, broken provider bytes, the exit statuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "linux/reader_test.h"
#include "run_program.h"
#include "sysinfo/connections.h"
#include "sysinfo/linux/os_facts_linux.h"
#include "sysinfo/linux/wmi_linux.h"
#include "views/present.h"
#include "views/view_table.h"
#include "views/views.h"

namespace {

using reporttest::fixture_root;
using reporttest::run_report;

// Matches may overlap, since the search resumes one character after each hit: "aa" is found twice
// in "aaa". The tests use it to count line feeds in the error text and headings in the report.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Each row runs the program without a fixture root, so the arguments alone must decide the
// outcome: status 2, nothing on the output, and one line on the error stream that contains the
// row's `named` text.
TEST(ReportArguments, ABadArgumentIsNamedOnOneLineWithStatus2) {
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    // The --view rows fix how a list is read: it is split at commas, names are case-sensitive, and
    // one bad name rejects the whole list even after a good one. "hardware," therefore has an
    // empty second name, reported as ''.
    const Case cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"-x", "--json"}, "'-x'"},
        {{"hardware"}, "'hardware'"},
        {{"--view"}, "--view needs a view name"},
        {{"--view", "printer"}, "'printer'"},
        {{"--view=hardware,Network"}, "'Network'"},
        {{"--view", "hardware,"}, "''"},
        {{"--view="}, "''"},
        {{"--json", "--view", "drivers"}, "--view cannot be combined with --json"},
        {{"--help", "--bogus"}, "'--bogus'"},  // an error wins over --help
        // Outside bytes are escaped onto the one line: a line feed, a control, broken UTF-8.
        {{"--bo\ngus"}, "'--bo\\ngus'"},
        {{"--view", "dr\x1b[2Jivers"}, "'dr\\x1B[2Jivers'"},
        {{"--\xff\xfe"}, "'--\\xFF\\xFE'"},
        // After "--" nothing is an option, and the report takes no operands.
        {{"--", "--json"}, "unexpected argument '--json'"},
        {{"--from"}, "--from needs a file name"},
        {{"--from", "a.json", "--from", "b.json"}, "--from is given twice"},
    };
    for (const auto& c : cases) {
        const auto run = run_report(c.arguments);
        // The trace names the failing row by its first argument, so no row may have an empty
        // argument list.
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Exactly one line feed also proves the escaping: the raw line feed in "--bo\ngus" would
        // make the count 2 if it were copied into the message.
        EXPECT_EQ(count_of(run.err, "\n"), 1u) << run.err;
        EXPECT_TRUE(run.err.starts_with("tovaro-report: ")) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

// Equality is checked between whole outputs, with and without the closing "--", so a bare "--" has
// to act exactly like no arguments at all.
TEST(ReportArguments, TwoDashesEndTheOptions) {
    const std::vector<std::string> laptop = {fixture_root("laptop")};
    const auto ended = run_report({"--view", "diagnostic", "--"}, laptop);
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(ended.out, run_report({"--view", "diagnostic"}, laptop).out);
    EXPECT_EQ(run_report({"--"}, laptop).out, run_report({}, laptop).out);
}

TEST(ReportArguments, HelpAndVersion) {
    // --help takes effect although --json comes first, and no fixture root is given because
    // neither of these runs has to read a machine.
    const auto help = run_report({"--json", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tovaro-report")) << help.out;
    EXPECT_NE(help.out.find("hardware, network, diagnostic, drivers"), std::string::npos);
    const auto version = run_report({"--version"});
    EXPECT_EQ(version.status, 0);
    // Adjacent literals are joined at compile time, so TOVARO_VERSION has to be defined as a
    // quoted string.
    EXPECT_EQ(version.out, "tovaro-report " TOVARO_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// The laptop fixture, composed here the way the window composes it.
struct Laptop {
    // Must stay the first member: members are initialised in declaration order, and both
    // initialisers below read `root`.
    sysinfo::lnx::Root root{std::string(TOVARO_FIXTURES) + "/laptop"};
    sysinfo::NamespaceConnections c = sysinfo::open_connections(
        [this](std::string_view ns) { return sysinfo::lnx::connect_at(ns, root); });
    std::unique_ptr<sysinfo::OsFacts> os = sysinfo::lnx::os_facts_at({root});
    // Hands out raw pointers that the Laptop goes on owning, so the Laptop has to outlive every
    // use of the returned access.
    views::MachineAccess sources() const {
        return {c.w.get(), c.w_root.get(), c.w_storage.get(), os.get()};
    }
};

// The expected text is built in this process with present() and view_text() and compared with what
// the program prints. A change in the wording of a view therefore moves both sides together, and
// only the few literal values searched for in `all` pin the content itself.
TEST(ReportText, OneViewIsExactlyItsCopiedTextAndSeveralAreHeadedInTheOrderGiven) {
    Laptop laptop;
    std::string all;
    for (const auto& entry : views::VIEW_TABLE) {
        const std::string name(entry.id);
        const auto run = run_report({"--view", name}, {fixture_root("laptop")});
        EXPECT_EQ(run.status, 0) << name << run.err;
        EXPECT_EQ(run.err, "");
        const std::string copied = views::view_text(views::present(entry, laptop.sources()));
        // A single view has no heading; the only addition to the copied text is the final line
        // feed.
        EXPECT_EQ(run.out, copied + "\n") << name;
        all += copied;
    }
    // Fixture values that must have come through to the text.
    EXPECT_NE(all.find("Product: ThinkPad X1 Carbon Gen 10"), std::string::npos);
    EXPECT_NE(all.find("9. Battery\n[ HEALTHY ]"), std::string::npos);
    EXPECT_EQ(all.find("Windows info"), std::string::npos) << "no action-row labels";

    // "drivers" is asked for twice, in both spellings of the option. It is printed once, at the
    // place of its first mention, and so ahead of "hardware" although the menu order is the
    // reverse.
    const auto two =
        run_report({"--view", "drivers,hardware", "--view=drivers"}, {fixture_root("laptop")});
    const std::string drivers =
        views::view_text(views::present(views::DRIVER_VIEW, laptop.sources()));
    const std::string hardware =
        views::view_text(views::present(views::HARDWARE_VIEW, laptop.sources()));
    EXPECT_EQ(two.out, "=== Driver Information ===\n" + drivers +
                           "\n\n=== Hardware Information ===\n" + hardware + "\n");
}

TEST(ReportText, WithoutOptionsTheFourViewsInMenuOrder) {
    const auto run = run_report({}, {fixture_root("laptop")});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto hardware = run.out.find("=== Hardware Information ===\nHARDWARE INFORMATION\n");
    // The leading line feeds in this and the next two needles demand the blank line between
    // sections, while the first heading must stand at offset 0.
    const auto network = run.out.find("\n\n=== Network Information ===\nNetwork Summary\n");
    const auto diagnostic = run.out.find("\n\n=== Diagnostic ===\n1. Processor\n");
    const auto drivers = run.out.find("\n\n=== Driver Information ===\nDriver Information\n");
    EXPECT_EQ(hardware, 0u);
    // npos is the largest value of its type, so a missing network or diagnostic heading breaks
    // this chain. A missing driver heading would not, and the count of four headings below covers
    // that.
    EXPECT_TRUE(hardware < network && network < diagnostic && diagnostic < drivers) << run.out;
    // A heading counts once, because its closing "===" is followed by a line feed and not by a
    // space.
    EXPECT_EQ(count_of(run.out, "=== "), 4u);
    EXPECT_TRUE(run.out.ends_with(" v1.0\n")) << "one line feed at the end";
}

// A property's value in the report's JSON.
const nlohmann::json& value_of(const nlohmann::json& instance, const char* property) {
    // at() throws when the property or its "value" is absent, so a lookup that returns null means
    // the property was written with a null value. The reference points into `instance`, which must
    // stay alive.
    return instance.at(property).at("value");
}

TEST(ReportJson, HoldsTheLaptopFixtureTypedAsRead) {
    const auto run = run_report({"--json"}, {fixture_root("laptop")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j.at("schema_version"), 2);
    EXPECT_EQ(j.at("machine").at("platform"), "linux");
    const auto& cimv2 = j.at("wmi").at("cimv2").at("classes");
    EXPECT_EQ(value_of(cimv2.at("Win32_ComputerSystem").at("instances")[0], "Model"),
              "ThinkPad X1 Carbon Gen 10");
    // Compares the whole instance, so an additional property or a changed "cim" type fails here as
    // well as a wrong value.
    EXPECT_EQ(cimv2.at("Win32_BaseBoard").at("instances")[0],
              (nlohmann::json{{"Manufacturer", {{"cim", "string"}, {"value", "LENOVO"}}},
                              {"Product", {{"cim", "string"}, {"value", "21CBCTO1WW"}}}}));
    const auto& gpus = cimv2.at("Win32_VideoController").at("instances");
    // Stops the test before gpus[0] is read from a list of another length.
    ASSERT_EQ(gpus.size(), 2u);
    EXPECT_TRUE(value_of(gpus[0], "AdapterRAM").is_null());
    EXPECT_EQ(value_of(cimv2.at("Win32_Battery").at("instances")[0], "EstimatedChargeRemaining"),
              87);
    const auto& lan = cimv2.at("Win32_NetworkAdapter").at("instances")[0];
    EXPECT_EQ(value_of(lan, "InterfaceIndex"), 2);
    // The comparison above would also accept 2.0, since the JSON library compares numbers across
    // types; this line requires an integer.
    EXPECT_TRUE(value_of(lan, "InterfaceIndex").is_number_integer());
    EXPECT_EQ(value_of(lan, "NetConnectionID"), "enp0s31f6");
    EXPECT_EQ(cimv2.at("Win32_NetworkAdapterConfiguration").at("filter").at("value"), true);
    const auto& monitor =
        j.at("wmi").at("wmi").at("classes").at("WmiMonitorBasicDisplayParams").at("instances")[0];
    EXPECT_EQ(value_of(monitor, "MaxHorizontalImageSize"), 34);
    EXPECT_EQ(value_of(monitor, "MaxVerticalImageSize"), 19);
    const auto& disks =
        j.at("wmi").at("storage").at("classes").at("MSFT_PhysicalDisk").at("instances");
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(value_of(disks[0], "MediaType"), 4);
    // The size does not fit in 32 bits, so it is read back as a 64-bit integer and must match to
    // the last byte.
    EXPECT_EQ(value_of(disks[0], "Size").get<std::uint64_t>(), 1000204886016u);
    const auto& os = j.at("os");
    // 16 GiB, or 17179869184 bytes; the ull suffix keeps the shift from overflowing int.
    EXPECT_EQ(os.at("TotalPhysicalMemory").at("value").get<std::uint64_t>(), 16ull << 30);
    EXPECT_EQ(os.at("Name").at("value"), "Debian GNU/Linux");
    EXPECT_EQ(os.at("Release").at("value"), "12");
    EXPECT_EQ(os.at("Version").at("value"), "6.1.0-18-amd64");
    // The name does not depend on the fixture tree, so only its type is fixed here, and the next
    // line requires the same name under "machine".
    EXPECT_TRUE(os.at("HostName").at("value").is_string());
    EXPECT_EQ(j.at("machine").at("host"), os.at("HostName").at("value"));
}

TEST(ReportOutput, InvalidUtf8AndControlCharactersInAFixtureValueStillGiveValidJsonAndText) {
    lnxtest::ScratchTree tree("laptop");
    // \xff and \xfe can never occur in UTF-8 and become one U+FFFD each. \x01 and the escape
    // character are valid UTF-8, so the JSON value keeps them.
    tree.write("/sys/class/dmi/id/product_name", "Think\xff\xfePad\x01\x1b[2J X1\n");
    // \xC3 announces a two-byte sequence, but "O" cannot continue it: only the \xC3 is replaced
    // and the "O" survives.
    tree.write("/sys/class/dmi/id/board_vendor", "LEN\xC3OVO\n");  // truncated sequence
    const auto run = run_report({"--json"}, {"TOVARO_TEST_ROOT=" + tree.root().dir.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json j;
    ASSERT_NO_THROW(j = nlohmann::json::parse(run.out)) << run.out.substr(0, 400);
    const auto& cimv2 = j.at("wmi").at("cimv2").at("classes");
    EXPECT_EQ(value_of(cimv2.at("Win32_ComputerSystem").at("instances")[0], "Model"),
              "Think\xEF\xBF\xBD\xEF\xBF\xBDPad\x01\x1b[2J X1");
    EXPECT_EQ(value_of(cimv2.at("Win32_BaseBoard").at("instances")[0], "Manufacturer"),
              "LEN\xEF\xBF\xBDOVO");
    // Control characters are escaped, never written raw.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    // The doubled backslashes search the raw output for the escape sequences as written, before
    // any parser turns them back into characters.
    EXPECT_NE(run.out.find("\\u0001\\u001b[2J"), std::string::npos);

    // The text has the same replacements, and the controls too: valid UTF-8 without a control
    // sequence, as the window shows and copies it.
    const auto text =
        run_report({"--view", "hardware"}, {"TOVARO_TEST_ROOT=" + tree.root().dir.string()});
    // Four replacements here against two in the JSON: the two bad bytes, then \x01 and the escape
    // character. "[2J" stays behind as ordinary text.
    EXPECT_NE(
        text.out.find("Product: Think\xEF\xBF\xBD\xEF\xBF\xBDPad\xEF\xBF\xBD\xEF\xBF\xBD[2J X1\n"),
        std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos);
    EXPECT_NE(text.out.find("Board: LEN\xEF\xBF\xBDOVO "), std::string::npos) << text.out;
}

// An unopened default namespace lowers the status to 1 but does not cut the report short: all four
// headings appear, and the error stream gets one line for the whole run, not one per view.
TEST(ReportStatus, WithoutTheDefaultNamespaceTheViewsPrintWhatTheyCanWithStatus1) {
    const std::string missing = "TOVARO_TEST_ROOT=/nonexistent/tovaro-test-root";
    const auto text = run_report({}, {missing});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(count_of(text.out, "=== "), 4u) << text.out;
    EXPECT_NE(text.out.find("Product: N/A"), std::string::npos);
    EXPECT_NE(text.out.find("8. Temperature\n[ OK ]\n\n9. Battery\n[ N/A ]"), std::string::npos);
    EXPECT_NE(text.out.find("Hostname: "), std::string::npos) << "facts from elsewhere still show";
    EXPECT_EQ(count_of(text.err, "\n"), 1u) << text.err;
    EXPECT_NE(text.err.find("system information service could not be opened"), std::string::npos);

    const auto json = run_report({"--json"}, {missing});
    EXPECT_EQ(json.status, 1);
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_TRUE(j.at("wmi").at("cimv2").at("error").at("text").is_string());
    // "classes" stays present as an empty object beside the error, so a reader of the JSON can
    // iterate over it without a special case.
    EXPECT_EQ(j.at("wmi").at("cimv2").at("classes"), nlohmann::json::object());
    EXPECT_TRUE(j.at("os").at("HostName").at("value").is_string());
    EXPECT_EQ(count_of(json.err, "\n"), 1u) << json.err;

    // An empty folder is a machine with nothing to tell, not a missing one.
    lnxtest::ScratchTree empty;
    EXPECT_EQ(
        run_report({"--view", "diagnostic"}, {"TOVARO_TEST_ROOT=" + empty.root().dir.string()})
            .status,
        0);
}

// On Linux, writes to /dev/full fail as if the disk were full. Buffered output may meet that
// failure only when it is flushed, so the status has to be settled after the flush; both the JSON
// and the text path are run.
TEST(ReportStatus, AnOutputThatCannotBeWrittenIsNoSuccess) {
    for (const char* mode : {"--json", "--view=drivers"}) {
        const auto run = run_report({mode}, {fixture_root("laptop")}, "/dev/full");
        EXPECT_EQ(run.status, 1) << mode;
        EXPECT_NE(run.err.find("the output could not be written"), std::string::npos) << run.err;
    }
}

}  // namespace
