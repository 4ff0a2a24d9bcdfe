// The program as an admin runs it: --fleet, --format, --sort, --html and --output on the
// command line, what they refuse, and the file --output leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "report/run_program.h"

namespace {

namespace fs = std::filesystem;
using reporttest::run_report;

const std::string FOLDER = TOVARO_FLEET_FOLDER;

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparisons need. A
// file that cannot be opened reads as empty text.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FleetArguments, WhatCannotBeCombinedIsNamedWithStatus2) {
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    const Case cases[] = {
        {{"--fleet"}, "--fleet needs a folder"},
        {{"--fleet", FOLDER, "--from", "x.json"}, "--fleet cannot be combined with --from"},
        {{"--fleet", FOLDER, "--json"}, "--fleet cannot be combined with --json"},
        {{"--fleet", FOLDER, "--html"}, "use --format html"},
        {{"--fleet", FOLDER, "--view", "drivers"}, "--fleet cannot be combined with --view"},
        {{"--fleet", FOLDER, "--format", "xlsx"}, "unknown format 'xlsx'"},
        {{"--fleet", FOLDER, "--sort=price"}, "unknown column 'price' for --sort (one of host,"},
        {{"--format", "csv"}, "--format needs --fleet"},
        {{"--sort", "ram"}, "--sort needs --fleet"},
        {{"--html", "--json"}, "--html cannot be combined with --json"},
        {{"--fleet", FOLDER, "--redact"}, "--fleet cannot be combined with --redact"},
        {{"--html", "--redact"}, "--redact needs --json"},
        {{"--output"}, "--output needs a file name"},
        {{"--output", "a", "--output=b"}, "--output is given twice"},
        {{"--fleet", FOLDER + "/no-such-folder"}, "the folder cannot be listed"},
    };
    // A refusal names its cause on the error stream and leaves standard output empty. The text is
    // searched for, not compared whole, so the wording around it may vary.
    for (const auto& c : cases) {
        const auto run = run_report(c.arguments);
        SCOPED_TRACE(c.named);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

TEST(FleetOutput, OutputReplacesTheFileWholeAndARefusedRunLeavesIt) {
    // The process id keeps parallel runs out of each other's folder, and clearing it first removes
    // what an earlier run with the same id left, which would upset the count of entries below.
    const fs::path dir = fs::temp_directory_path() / ("fleet-output-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "fleet.csv";
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the program starts.
    std::ofstream(file) << "before";
    // An unknown format must be found before the output file is touched.
    const auto refused = run_report({"--fleet", FOLDER, "--format", "nope", "--output", file});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(read_all(file), "before");

    // The printed run is the reference: --output must put the same bytes in the file and nothing
    // on standard output.
    const auto printed = run_report({"--fleet", FOLDER, "--format", "csv"});
    const auto written = run_report({"--fleet", FOLDER, "--format", "csv", "--output", file});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_TRUE(read_all(file) == printed.out);
    // The recording of one machine too, and --output=FILE.
    const auto json = run_report(
        {"--from", FOLDER + "/linux-pc.json", "--json", "--output=" + (dir / "m.json").string()});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(read_all(dir / "m.json") ==
                run_report({"--from", FOLDER + "/linux-pc.json", "--json"}).out);
    // Nothing but the two files: no temporary file is left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2u);

    // The folder "no" does not exist. The arguments themselves are valid, so this failure gives
    // status 1, not the 2 of a refused command line.
    const auto nowhere = run_report({"--view", "network", "--output", (dir / "no" / "x").string()});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("the output could not be written"), std::string::npos);
    fs::remove_all(dir);
}

TEST(FleetHtmlPage, OneMachineIsOnePageTitledWithWhoseAndWhen) {
    // Name and time come from the recording, not from the machine or clock of the test, so the
    // heading can be compared exactly. The three escaped bytes in it are a dash in UTF-8.
    const auto page = run_report({"--from", FOLDER + "/windows-pc.json", "--html"});
    EXPECT_EQ(page.status, 0) << page.err;
    EXPECT_TRUE(page.out.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(page.out.find("<h1>tovaro Hardware &amp; Driver information \xE2\x80\x94 "
                            "LAPTOP-7Q2M, 2026-12-18 21:04 UTC</h1>"),
              std::string::npos);
    const auto one =
        run_report({"--from", FOLDER + "/windows-pc.json", "--html", "--view", "drivers"});
    EXPECT_EQ(one.out.find("<h2>Hardware Information</h2>"), std::string::npos);
    EXPECT_NE(one.out.find("<h2>Driver Information</h2>"), std::string::npos);
}

TEST(FleetTable, AnEmptyFolderIsATableOfNoMachines) {
    const fs::path dir = fs::temp_directory_path() / ("fleet-empty-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto run = run_report({"--fleet", dir.string()});
    // No machines is a result, not an error: status 0 and a closing count. The line break at the
    // start of the expected ending shows that the count stands on a line of its own.
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.ends_with("\n0 machines, 0 ok\n")) << run.out;
    fs::remove_all(dir);
}

}  // namespace
