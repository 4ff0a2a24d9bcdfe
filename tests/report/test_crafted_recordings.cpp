// Recordings from strangers, made small by hand: a value can neither add a line to a view nor
// turn the rest of one around, and the JSON keeps the value as the file had it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "linux/reader_test.h"
#include "run_program.h"

namespace {

using reporttest::run_report;

const std::vector<std::string> NO_MACHINE = {"TOVARO_TEST_ROOT=/nonexistent/tovaro-no-machine"};
const std::string R = "\xEF\xBF\xBD";  // U+FFFD

std::size_t lines_of(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// One class of root\cimv2 with one instance of one string property (a JSON text), or an OS
// fact, in an otherwise empty recording.
std::string recording(const std::string& class_name, const std::string& property,
                      const std::string& value_json, const std::string& os_fact = "HostName") {
    const bool os = class_name.empty();
    const std::string classes = os ? ""
                                   : "\"" + class_name + "\": {\"instances\": [{\"" + property +
                                         "\": {\"cim\": \"string\", \"value\": " + value_json +
                                         "}}]}";
    const std::string facts = os ? "\"" + os_fact + "\": {\"value\": " + value_json + "}"
                                 : "\"HostName\": {\"value\": \"box\"}";
    return R"({"schema_version": 2, "machine": {"taken": "2026-12-18T23:20:05Z", "host": "box",
              "platform": "windows"}, "wmi": {"cimv2": {"namespace": "root\\cimv2", "classes": {)" +
           classes + "}}}, \"os\": {" + facts + "}}";
}

TEST(CraftedRecordings, AValueIsOneLineOfItsViewAndTheJsonKeepsIt) {
    struct Case {
        const char* what;
        std::string class_name, property, value_json, view, shown;
    } cases[] = {
        {"a line feed plants a serial number", "Win32_ComputerSystem", "Model",
         R"("ThinkPad\nS/N: SPOOFED-SERIAL")", "hardware",
         "Product: ThinkPad" + R + "S/N: SPOOFED-SERIAL\n"},
        {"a line feed plants a driver", "Win32_PnPSignedDriver", "DeviceName",
         R"("Audio\n\u2022 Intel Corporation Fake Signed Driver")", "drivers",
         "\xE2\x80\xA2 Audio" + R + "\xE2\x80\xA2 Intel Corporation Fake Signed Driver vNone\n"},
        {"CR LF and NEL", "Win32_Processor", "Name", R"("CPU\r\nRAM\u0085x")", "hardware",
         "CPU: CPU" + R + R + "RAM" + R + "x\n"},
        {"a right-to-left override turns a version", "Win32_PnPSignedDriver", "DeviceName",
         R"("Net \u202e1.0.2v")", "drivers", "\xE2\x80\xA2 Net " + R + "1.0.2v vNone\n"},
        {"isolates and marks", "Win32_BaseBoard", "Product",
         R"("\u2066B\u2069\u200e\u200f\u061c\u202a\u202b\u202c\u202d")", "hardware",
         "Board: None " + R + "B" + R + R + R + R + R + R + R + R + "\n"},
        {"a line separator hides the rest of a line", "Win32_PnPEntity", "Caption",
         R"("Camera\u2028hidden\u2029too")", "hardware",
         "\xE2\x80\xA2 Camera" + R + "hidden" + R + "too\n"},
        {"a host name with a line", "", "", R"("box\nPrimary IP: 6.6.6.6")", "network",
         "Hostname: box" + R + "Primary IP: 6.6.6.6\n"},
        {"right-to-left letters stay", "Win32_ComputerSystem", "Model",
         "\"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\"", "hardware",
         "Product: \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\n"},
    };
    lnxtest::ScratchTree scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("/crafted.json", recording(c.class_name, c.property, c.value_json));
        scratch.write("/plain.json", recording(c.class_name, c.property, R"("plain")"));
        const std::string file = scratch.path("/crafted.json").string();
        const auto shown = run_report({"--from", file, "--view", c.view}, NO_MACHINE);
        const auto plain = run_report(
            {"--from", scratch.path("/plain.json").string(), "--view", c.view}, NO_MACHINE);
        EXPECT_NE(shown.out.find(c.shown), std::string::npos) << shown.out;
        EXPECT_EQ(lines_of(shown.out), lines_of(plain.out)) << shown.out;
        // The whole report and both ways of choosing a view agree.
        EXPECT_NE(run_report({"--from", file}, NO_MACHINE).out.find(c.shown), std::string::npos);

        const auto json = run_report({"--from", file, "--json"}, NO_MACHINE);
        ASSERT_EQ(json.status, 0) << json.err;
        const auto recorded = nlohmann::json::parse(json.out);
        const auto expected = nlohmann::json::parse(c.value_json);
        if (c.class_name.empty())
            EXPECT_EQ(recorded["os"]["HostName"]["value"], expected);
        else
            EXPECT_EQ(recorded["wmi"]["cimv2"]["classes"][c.class_name]["instances"][0][c.property]
                              ["value"],
                      expected);
        // And it is stable: the recording of its replay is itself.
        scratch.write("/again.json", json.out);
        EXPECT_EQ(
            run_report({"--from", scratch.path("/again.json").string(), "--json"}, NO_MACHINE).out,
            json.out);
    }
}

}  // namespace
