// A report taken on one machine and shown on another: for every machine the tests know, the
// text of `--from` its own --json is the machine's text byte for byte, and the recording of
// the replay is the recording. A file that is no recording is named on one line, status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "linux/reader_test.h"
#include "run_program.h"

namespace {

using reporttest::fixture_root;
using reporttest::run_report;

// --from must not read the machine it runs on: this one has no system information at all.
const std::vector<std::string> NO_MACHINE = {"TOVARO_TEST_ROOT=/nonexistent/tovaro-no-machine"};

std::vector<std::string> with(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

std::size_t lines_of(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void expect_round_trip(const std::vector<std::string>& machine) {
    lnxtest::ScratchTree scratch;
    const auto recorded = run_report({"--json"}, machine);
    ASSERT_TRUE(recorded.out.ends_with("}\n"));
    scratch.write("/machine.json", recorded.out);
    const std::string file = scratch.path("/machine.json").string();

    const std::vector<std::vector<std::string>> choices = {{},
                                                           {"--view", "hardware"},
                                                           {"--view", "network"},
                                                           {"--view", "diagnostic"},
                                                           {"--view", "drivers"}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.empty() ? std::string("all views") : choice.back());
        const auto live = run_report(choice, machine);
        const auto replay = run_report(with({"--from", file}, choice), NO_MACHINE);
        EXPECT_EQ(replay.out, live.out);
        EXPECT_EQ(replay.status, live.status) << replay.err;
        EXPECT_EQ(replay.err, live.err);
    }
    const auto again = run_report({"--from", file, "--json"}, NO_MACHINE);
    EXPECT_EQ(again.out, recorded.out) << "the recording of a replay is the recording";
    EXPECT_EQ(again.status, recorded.status);
}

TEST(ReplayRoundTrip, EveryFixtureMachine) {
    for (const char* name : {"laptop", "desktop", "empty"}) {
        SCOPED_TRACE(name);
        expect_round_trip({fixture_root(name)});
    }
}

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
    const std::string expected((std::istreambuf_iterator<char>(expected_file)), {});
    EXPECT_EQ(replay.out, expected);
    // Read back, recorded again and read again: the same text.
    lnxtest::ScratchTree scratch;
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
    const auto host_line = live.find("Hostname: ");
    const auto end = live.find("\n\n", host_line);
    live.replace(host_line, end - host_line, "Hostname: thinkpad\nPrimary IP: 192.168.1.20");
    EXPECT_EQ(live, expected);
}

TEST(ReplayBadFiles, EachIsNamedOnOneLineWithStatus2) {
    lnxtest::ScratchTree scratch;
    auto file = [&](const char* name, const std::string& content) {
        scratch.write(std::string("/") + name, content);
        return scratch.path(std::string("/") + name).string();
    };
    const std::string header = R"({"schema_version": 2, "machine": {"taken": "2026-12-18T23:20:05Z",
        "host": "box", "platform": "linux"}, )";
    std::string fifo = scratch.path("/fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string big = file("big.json", "");
    std::filesystem::resize_file(big, (64u << 20) + 1);

    struct Case {
        std::string path;
        std::string problem;
    };
    const Case cases[] = {
        {"/nonexistent/machine.json", "no such file"},
        {scratch.path("/").string(), "is not a regular file"},
        {fifo, "is not a regular file"},
        {big, "is larger than 64 MiB"},
        {file("text.json", "S/N: PF3XK2LM\n"), "is not JSON (at byte 1)"},
        {file("cut.json", header), "is not JSON"},
        {file("broken-utf8.json", "{\"a\": \"\xff\"}"), "is not JSON"},
        {file("list.json", "[1, 2]"), "not a JSON object"},
        {file("other.json", R"({"tool": "something else"})"), "has no schema_version"},
        {file("schema1.json", R"({"schema_version": 1, "namespaces": {}})"),
         "is a report of schema 1; this program reads schema 2"},
        {file("schema-text.json", R"({"schema_version": "2"})"), "is a report of schema not a"},
        {file("deep.json", std::string(100000, '[') + std::string(100000, ']')),
         "nests deeper than 64 levels"},
        {file("no-wmi.json", header + R"("os": {}})"), "the report: has no \"wmi\""},
        {file("wmi-list.json", header + R"("wmi": [], "os": {}})"), "wmi: an object expected"},
        {file("instances.json", header + R"("wmi": {"cimv2": {"namespace": "root\\cimv2", "classes":
                  {"Win32_BIOS": {"instances": {}}}}}, "os": {}})"),
         "wmi.cimv2.classes.Win32_BIOS.instances: an array expected"},
        {file("value.json", header + R"("wmi": {"cimv2": {"namespace": "root\\cimv2", "classes":
                  {"Win32_BIOS": {"instances": [{"SerialNumber": {"value": {"x": 1}}}]}}}},
                  "os": {}})"),
         "Win32_BIOS.instances[0].SerialNumber.value: null, true, false"},
        {file("float.json", header + R"("wmi": {"cimv2": {"namespace": "root\\cimv2", "classes":
                  {"Win32_Battery": {"instances": [{"EstimatedChargeRemaining": {"value": 8.5}}]}}}},
                  "os": {}})"),
         "EstimatedChargeRemaining.value: null, true, false"},
        {file("memory.json",
              header + R"("wmi": {}, "os": {"TotalPhysicalMemory": {"value": "lots"}}})"),
         "os.TotalPhysicalMemory.value: a whole number of bytes expected"},
        {file("code.json", header + R"("wmi": {"storage": {"namespace": "root\\Storage",
                  "error": {"code": "E_FAIL", "text": "x"}}}, "os": {}})"),
         "wmi.storage.error.code: a code \"0x8004100E\" or null expected"},
        // A key from the file is escaped like any outside text.
        {file("key.json", header + R"("wmi": {"a\nb": 1}, "os": {}})"),
         "wmi.a\\nb: an object expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (const char* mode : {"--view=hardware", "--json"}) {
            const auto run = run_report({"--from", c.path, mode}, NO_MACHINE);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(lines_of(run.err), 1u) << run.err;
            EXPECT_TRUE(run.err.starts_with("tovaro-report: " + c.path + ": ")) << run.err;
            EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        }
    }
    // A file name with a line feed and broken UTF-8 stays on one escaped line.
    const auto odd = run_report({"--from", "/nonexistent/a\nb\xff.json"}, NO_MACHINE);
    EXPECT_EQ(odd.err, "tovaro-report: /nonexistent/a\\nb\\xFF.json: no such file\n");
}

TEST(ReplayBadFiles, AnUnreadableFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    lnxtest::ScratchTree scratch;
    scratch.write("/locked.json", "{}");
    const std::string path = scratch.path("/locked.json").string();
    ::chmod(path.c_str(), 0);
    const auto run = run_report({"--from", path}, NO_MACHINE);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tovaro-report: " + path + ": cannot be read: Permission denied\n");
}

}  // namespace
