// A report taken on one machine and shown on another: for every machine the tests know, the
// text of `--from` its own --json is the machine's text byte for byte, and the recording of
// the replay is the recording.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "linux/reader_test.h"
#include "run_program.h"

namespace {

using reporttest::fixture_root;
using reporttest::run_report;

// --from must not read the machine it runs on: this one has no system information at all.
const std::vector<std::string> NO_MACHINE = {"TOVARO_TEST_ROOT=/nonexistent/tovaro-no-machine"};

// Takes its first list by value, so the caller's list stays unchanged and can serve several runs.
// The order is kept: {"--from", file} with {"--view", "network"} gives the four arguments in that
// order.
std::vector<std::string> with(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// `machine` holds the NAME=value settings that tell the program which machine to read. The machine
// is recorded once, then each choice of views is run twice, live and from the file, and the two
// runs must agree in output, status and errors. Last, the replay is itself recorded and compared
// with the first recording.
void expect_round_trip(const std::vector<std::string>& machine) {
    lnxtest::ScratchTree scratch;
    const auto recorded = run_report({"--json"}, machine);
    // An empty or cut off recording ends the check here, since each comparison below would only
    // repeat that failure. ASSERT leaves this function alone; a caller that loops over machines
    // goes on with the next one.
    ASSERT_TRUE(recorded.out.ends_with("}\n"));
    scratch.write("/machine.json", recorded.out);
    const std::string file = scratch.path("/machine.json").string();

    // The empty choice is the report without options, which prints the views together under
    // headings; the others print one view each.
    const std::vector<std::vector<std::string>> choices = {{},
                                                           {"--view", "hardware"},
                                                           {"--view", "network"},
                                                           {"--view", "diagnostic"},
                                                           {"--view", "drivers"}};
    for (const auto& choice : choices) {
        // back() on an empty list is undefined, so the choice without arguments gets its own
        // label.
        SCOPED_TRACE(choice.empty() ? std::string("all views") : choice.back());
        const auto live = run_report(choice, machine);
        const auto replay = run_report(with({"--from", file}, choice), NO_MACHINE);
        EXPECT_EQ(replay.out, live.out);
        // Compared with the live status and not with 0: a machine whose system information cannot
        // be opened ends with status 1, and its replay has to end the same way. The error text on
        // the next line follows the same rule.
        EXPECT_EQ(replay.status, live.status) << replay.err;
        EXPECT_EQ(replay.err, live.err);
    }
    // Every byte counts here, so the replay must write the recorded time and host and not those of
    // the moment and machine it runs on.
    const auto again = run_report({"--from", file, "--json"}, NO_MACHINE);
    EXPECT_EQ(again.out, recorded.out) << "the recording of a replay is the recording";
    EXPECT_EQ(again.status, recorded.status);
}

// Each name becomes a list of one setting. The trace names the machine in a failure, as the
// helper's own trace names only the view.
TEST(ReplayRoundTrip, EveryFixtureMachine) {
    for (const char* name : {"laptop", "desktop", "empty"}) {
        SCOPED_TRACE(name);
        expect_round_trip({fixture_root(name)});
    }
}

// An empty list passes no test root, so the recording and the live runs read the computer the
// tests run on.
TEST(ReplayRoundTrip, TheLiveMachine) { expect_round_trip({}); }

// A machine whose system information cannot be opened: the replay fails as it failed.
TEST(ReplayRoundTrip, AMachineWithoutItsSystemInformation) { expect_round_trip(NO_MACHINE); }

// A Windows laptop recorded by hand from the documented format: on Linux it shows what the
// Windows program showed, the recorded host and the Windows names included.
TEST(ReplayRoundTrip, AWindowsRecordingShowsTheWindowsText) {
    const std::string dir = std::string(TOVARO_FIXTURES) + "/recordings/";
    const auto replay = run_report({"--from", dir + "windows-laptop.json"}, NO_MACHINE);
    EXPECT_EQ(replay.status, 0) << replay.err;
    std::ifstream expected_file(dir + "windows-laptop.txt", std::ios::binary);
    // The stream iterators copy every byte, white space included, and `{}` is the end-of-stream
    // iterator. A file that cannot be opened gives an empty string, which then differs from the
    // text the replay prints.
    const std::string expected((std::istreambuf_iterator<char>(expected_file)), {});
    EXPECT_EQ(replay.out, expected);
    // Read back, recorded again and read again: the same text.
    lnxtest::ScratchTree scratch;
    // The second recording is judged by the text it gives and not by its own bytes, so the
    // hand-made file need not have the layout the program writes.
    scratch.write("/again.json",
                  run_report({"--from", dir + "windows-laptop.json", "--json"}, NO_MACHINE).out);
    EXPECT_EQ(run_report({"--from", scratch.path("/again.json").string()}, NO_MACHINE).out,
              expected);
}

// The committed Linux recording (the laptop fixture tree) shows the committed text here; the
// Windows build checks the same under Wine.
TEST(ReplayRoundTrip, TheCommittedLinuxRecordingShowsItsText) {
    const std::string dir = std::string(TOVARO_FIXTURES) + "/recordings/";
    std::ifstream expected_file(dir + "linux-laptop.txt", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(expected_file)), {});
    EXPECT_EQ(run_report({"--from", dir + "linux-laptop.json"}, NO_MACHINE).out, expected);
    // And it is the laptop fixture's own text but for the recorded host.
    std::string live = run_report({}, {fixture_root("laptop")}).out;
    // The host block runs from "Hostname: " to the next blank line. The search for that blank line
    // starts at the block, so earlier blank lines do not count. Without a "Hostname: " line,
    // replace() would throw out_of_range and the test would fail.
    const auto host_line = live.find("Hostname: ");
    const auto end = live.find("\n\n", host_line);
    live.replace(host_line, end - host_line, "Hostname: thinkpad\nPrimary IP: 192.168.1.20");
    EXPECT_EQ(live, expected);
}

TEST(ReplayBadFiles, AnUnreadableFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    lnxtest::ScratchTree scratch;
    // The content is valid JSON, so the expected message can only come from the failed reading and
    // not from parsing.
    scratch.write("/locked.json", "{}");
    const std::string path = scratch.path("/locked.json").string();
    ::chmod(path.c_str(), 0);
    const auto run = run_report({"--from", path}, NO_MACHINE);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tovaro-report: " + path + ": cannot be read: Permission denied\n");
}

}  // namespace

namespace {

// Each value of the summary is found in the text, in the form the text gives it; a null is
// the "N/A" (or "None", where WMI had no value) the text shows in its place.
void expect_summary_in_text(const nlohmann::json& s, const std::string& text) {
    auto shows = [&](const std::string& part) {
        EXPECT_NE(text.find(part), std::string::npos) << "not in the text: " << part;
    };
    auto shows_either = [&](const std::string& a, const std::string& b) {
        EXPECT_TRUE(text.find(a) != std::string::npos || text.find(b) != std::string::npos)
            << "neither is in the text: " << a << " | " << b;
    };
    auto str = [](const nlohmann::json& v) { return v.is_null() ? "N/A" : v.get<std::string>(); };
    auto value_line = [&](const std::string& label, const nlohmann::json& v) {
        if (v.is_null())
            shows_either(label + "N/A\n", label + "None");
        else
            shows(label + v.get<std::string>());
    };
    auto gb = [](std::uint64_t bytes, std::uint64_t unit) {
        const std::uint64_t q = bytes / unit, r = bytes % unit, rest = unit - r;
        return std::to_string(r > rest || (r == rest && (q & 1)) ? q + 1 : q);
    };
    constexpr std::uint64_t GIB = 1ull << 30;
    value_line("Product: ", s.at("model"));
    shows("S/N: " + str(s.at("serial")) + "\n");
    value_line("Board: ", s.at("board"));
    value_line("CPU: ", s.at("processor"));
    if (!s.at("memory_bytes").is_null())
        shows("Total RAM: " + gb(s.at("memory_bytes"), GIB) + " GB\n");
    else
        shows("Total RAM: N/A\n");
    if (s.at("graphics").is_array())
        for (const auto& g : s.at("graphics"))
            shows("\xE2\x80\xA2 " +
                  (g.at("name").is_null() ? "None" : g.at("name").get<std::string>()) + " (VRAM: " +
                  (g.at("shared") ? "Shared" : gb(g.at("memory_bytes"), GIB)) + " GB)");
    const auto& screen = s.at("screen");
    if (!screen.at("diagonal_inches").is_null()) {
        char inches[32];
        std::snprintf(inches, sizeof inches, "%.1f", screen.at("diagonal_inches").get<double>());
        shows(std::string("Screen Size: ") + inches + " inch\n");
    } else {
        shows("Screen Size: N/A\n");
    }
    if (!screen.at("width").is_null())
        shows("Resolution: " + std::to_string(screen.at("width").get<std::uint64_t>()) + "x" +
              std::to_string(screen.at("height").get<std::uint64_t>()) + "\n");
    // And the other way: what the text shows as none is none in the summary.
    EXPECT_EQ(s.at("cameras").is_null(), text.find("Camera:\nN/A\n") != std::string::npos);
    if (!s.at("usb").is_null()) {
        EXPECT_EQ(s.at("usb").at("type_c").is_null(),
                  text.find("USB Type-C : Shared Controller") != std::string::npos);
    }
    if (s.at("cameras").is_null())
        shows("Camera:\nN/A\n");
    else
        for (const auto& camera : s.at("cameras"))
            shows("\xE2\x80\xA2 " + (camera.is_null() ? "None" : camera.get<std::string>()) + "\n");
    if (s.at("disks").is_null())
        shows("Storage info (Admin Required)");
    else
        for (const auto& disk : s.at("disks")) {
            const std::uint64_t size = disk.at("size_bytes");
            shows("\xE2\x80\xA2 " + disk.at("kind").get<std::string>() + " " +
                  (size >= 1000 * GIB ? gb(size, 1ull << 40) + " TB" : gb(size, GIB) + " GB"));
        }
    if (const auto& usb = s.at("usb"); !usb.is_null()) {
        shows("(xHCI) : " + std::to_string(usb.at("usb3").get<int>()) + " Units\n");
        shows("(EHCI) : " + std::to_string(usb.at("usb2").get<int>()) + " Units\n");
        shows("USB Type-C : " +
              (usb.at("type_c").is_null() ? std::string("Shared")
                                          : std::to_string(usb.at("type_c").get<int>())) +
              " Controller\n");
    }
    if (!s.at("lan_port").is_null())
        shows("LAN Port (RJ-45): " + str(s.at("lan_port")));
    else
        shows_either("LAN Port: Not detected", "LAN Port: N/A");
    if (!s.at("os").is_null())
        shows("OS Name: " + str(s.at("os").at("name")) + "\nBuild: " + str(s.at("os").at("build")));
    shows("Hostname: " + str(s.at("host")) + "\nPrimary IP: " + str(s.at("primary_ipv4")));
    auto joined = [](const nlohmann::json& list, const char* none) {
        std::string out;
        for (const auto& item : list) out += (out.empty() ? "" : ", ") + item.get<std::string>();
        return out.empty() ? std::string(none) : out;
    };
    if (s.at("interfaces").is_null()) {
        // Only the error card: no interface the text does not show.
        shows("Network\nERROR\nError retrieving details");
        EXPECT_EQ(text.find("Interface: "), std::string::npos);
    } else {
        for (const auto& i : s.at("interfaces"))
            shows("Interface: " + str(i.at("name")) + "\n" + str(i.at("status")) +
                  "\nMAC: " + (i.at("mac").is_null() ? "None" : i.at("mac").get<std::string>()) +
                  "\nIP: " + joined(i.at("addresses"), "") + "\nSubnet: " +
                  joined(i.at("masks"), "") + "\nGateway: " + joined(i.at("gateways"), "None") +
                  "\nDNS: " + joined(i.at("dns"), "None"));
        std::size_t cards = 0;
        for (auto at = text.find("\nInterface: "); at != std::string::npos;
             at = text.find("\nInterface: ", at + 1))
            ++cards;
        EXPECT_EQ(cards, s.at("interfaces").size()) << "the summary lists the cards shown";
    }
    if (!s.at("battery").is_null())
        shows("9. Battery\n[ " + str(s.at("battery").at("condition")) + " ]");
    if (s.at("drivers").is_array())
        for (const auto& d : s.at("drivers"))
            shows("\xE2\x80\xA2 " + str(d.at("name")) + " v" + str(d.at("version")) + "\n");
}

// The recorded Windows laptop with one change made by `edit` to its `wmi`.
std::string edited_recording(lnxtest::ScratchTree& scratch, const std::string& name,
                             const std::function<void(nlohmann::json&)>& edit) {
    const std::string dir = std::string(TOVARO_FIXTURES) + "/recordings/";
    std::ifstream in(dir + "windows-laptop.json");
    nlohmann::json j = nlohmann::json::parse(in);
    edit(j.at("wmi").at("cimv2").at("classes"));
    scratch.write("/" + name, j.dump());
    return scratch.path("/" + name).string();
}

// What the Windows program recorded through the WMI double (tests/wmi_double/recorded/, made by
// check_double_round_trip.sh, with the registry's mends in `mended`) replays on Linux as the
// text worked out by hand for that machine (tests/wmi_double/expected/), the facts Wine gave
// filled in from the recording itself.
const char* const DOUBLE_MACHINES[] = {"laptop", "desktop", "vm", "realnet"};

std::string double_recording(const std::string& name) {
    return std::string(TOVARO_FIXTURES) + "/../wmi_double/recorded/" + name + ".json";
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReplayRoundTrip, WindowsMachinesRecordedThroughTheDoubleShowTheirTexts) {
    const std::string double_dir = std::string(TOVARO_FIXTURES) + "/../wmi_double/";
    for (const char* name : DOUBLE_MACHINES) {
        SCOPED_TRACE(name);
        const std::string recording = double_recording(name);
        const auto os = nlohmann::json::parse(file_text(recording)).at("os");
        const auto fact = [&](const char* key) { return os.at(key).at("value"); };
        std::string text = file_text(double_dir + "expected/" + name + ".txt");
        ASSERT_FALSE(text.empty());
        const std::uint64_t memory = fact("TotalPhysicalMemory");
        const std::uint64_t gib = 1ull << 30, q = memory / gib, r = memory % gib;
        const std::uint64_t rounded = (2 * r > gib || (2 * r == gib && (q & 1))) ? q + 1 : q;
        std::string drivers = file_text(double_dir + "fixtures/" + name + "-drivers.txt");
        while (!drivers.empty() && drivers.back() == '\n') drivers.pop_back();
        const std::pair<std::string, std::string> fills[] = {
            {"@HOST@", fact("HostName")},
            {"@IPV4@", fact("HostIPv4").is_null() ? "N/A" : fact("HostIPv4").get<std::string>()},
            {"@RAM@", std::to_string(rounded)},
            {"@OS_NAME@",
             fact("Name").get<std::string>() + " " + fact("Release").get<std::string>()},
            {"@OS_BUILD@", fact("Version")},
            {"@DRIVERS@", drivers}};
        for (const auto& [key, value] : fills)
            for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at))
                text.replace(at, key.size(), value);
        EXPECT_EQ(run_report({"--from", recording}, NO_MACHINE).out, text);
    }
}

TEST(ReportSummary, EveryValueIsOneTheTextShows) {
    const std::string dir = std::string(TOVARO_FIXTURES) + "/recordings/";
    const std::vector<std::vector<std::string>> machines = {
        {fixture_root("laptop")}, {fixture_root("desktop")}, {fixture_root("empty")}};
    for (const auto& machine : machines) {
        SCOPED_TRACE(machine.front());
        expect_summary_in_text(
            nlohmann::json::parse(run_report({"--json"}, machine).out).at("summary"),
            run_report({}, machine).out);
    }
    lnxtest::ScratchTree scratch;
    using nlohmann::json;
    std::vector<std::string> recordings = {
        dir + "windows-laptop.json", dir + "linux-laptop.json",
        // No camera: "Camera: N/A", cameras null.
        edited_recording(scratch, "no-camera.json",
                         [](json& c) { c["Win32_PnPEntity"]["instances"] = json::array(); }),
        // No Type-C controller: "Shared Controller", type_c null.
        edited_recording(scratch, "no-type-c.json",
                         [](json& c) {
                             auto& usb = c["Win32_USBController"]["instances"];
                             usb.erase(usb.size() - 1);
                         }),
        // The first configuration cannot be shown: only the error card, no interfaces.
        edited_recording(scratch, "network-error.json", [](json& c) {
            c["Win32_NetworkAdapterConfiguration"]["instances"][0]["IPAddress"]["value"] = nullptr;
        })};
    for (const char* name : DOUBLE_MACHINES) recordings.push_back(double_recording(name));
    for (const auto& recording : recordings) {
        SCOPED_TRACE(recording);
        const auto from = std::vector<std::string>{"--from", recording};
        const auto j = nlohmann::json::parse(run_report(with(from, {"--json"}), NO_MACHINE).out);
        expect_summary_in_text(j.at("summary"), run_report(from, NO_MACHINE).out);
    }
}

}  // namespace
