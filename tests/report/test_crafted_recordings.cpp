// Recordings from strangers, made small by hand: a value can neither add a line to a view nor
// turn the rest of one around, and the JSON keeps the value as the file had it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "linux/reader_test.h"
#include "run_program.h"

namespace {

using reporttest::run_report;

// Every run in these tests gets this setting, the ones that only make a baseline included, so two
// outputs that are compared were made under the same conditions.
const std::vector<std::string> NO_MACHINE = {"TOVARO_TEST_ROOT=/nonexistent/tovaro-no-machine"};
// Expected texts hold one R for each replaced character, not one for a run of them: CR LF gives
// two.
const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// Counts line feeds, so a last line without one is not counted. std::count returns a signed type,
// hence the cast.
std::size_t lines_of(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// One class of root\cimv2 with one instance of one string property (a JSON text), or an OS
// fact, in an otherwise empty recording.
std::string recording(const std::string& class_name, const std::string& property,
                      const std::string& value_json, const std::string& os_fact = "HostName") {
    // An empty class_name selects the OS fact; property is then ignored, and otherwise os_fact is.
    const bool os = class_name.empty();
    // value_json is pasted in as it stands, so it must be complete JSON with its own quotes.
    // Win32_BaseBoard, Product and "plain" in quotes give "Win32_BaseBoard": {"instances":
    // [{"Product": {"cim": "string", "value": "plain"}}]}.
    const std::string classes = os ? ""
                                   : "\"" + class_name + "\": {\"instances\": [{\"" + property +
                                         "\": {\"cim\": \"string\", \"value\": " + value_json +
                                         "}}]}";
    // With a class, HostName equals machine.host. With an OS fact, machine.host stays "box" while
    // HostName takes the value, so the two can differ.
    const std::string facts = os ? "\"" + os_fact + "\": {\"value\": " + value_json + "}"
                                 : "\"HostName\": {\"value\": \"box\"}";
    // In the raw string both backslashes of root\\cimv2 reach the file, where JSON reads them as
    // one. The three braces after classes close classes, cimv2 and wmi; the last two close os and
    // the whole object.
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
    // One tree serves all cases: each turn writes the same file names again before it runs the
    // program.
    lnxtest::ScratchTree scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("/crafted.json", recording(c.class_name, c.property, c.value_json));
        // The twin has the same class and property with a harmless value. It supplies the expected
        // number of lines, so no count is written down here that a change to a view would break.
        scratch.write("/plain.json", recording(c.class_name, c.property, R"("plain")"));
        const std::string file = scratch.path("/crafted.json").string();
        const auto shown = run_report({"--from", file, "--view", c.view}, NO_MACHINE);
        const auto plain = run_report(
            {"--from", scratch.path("/plain.json").string(), "--view", c.view}, NO_MACHINE);
        EXPECT_NE(shown.out.find(c.shown), std::string::npos) << shown.out;
        // The search above finds one good line; this covers the rest of the view. A break let
        // through anywhere would make this output longer than its twin's.
        EXPECT_EQ(lines_of(shown.out), lines_of(plain.out)) << shown.out;
        // The whole report and both ways of choosing a view agree.
        EXPECT_NE(run_report({"--from", file}, NO_MACHINE).out.find(c.shown), std::string::npos);

        // The status is asserted before the output is parsed, since parsing an empty or broken
        // output would throw and hide the program's own message. A failed ASSERT also ends the
        // remaining cases.
        const auto json = run_report({"--from", file, "--json"}, NO_MACHINE);
        ASSERT_EQ(json.status, 0) << json.err;
        const auto recorded = nlohmann::json::parse(json.out);
        // Both sides are parsed, so decoded values are compared and not spellings: the line feed
        // must still be a line feed here, although the view shows U+FFFD for it.
        const auto expected = nlohmann::json::parse(c.value_json);
        if (c.class_name.empty())
            EXPECT_EQ(recorded["os"]["HostName"]["value"], expected);
        else
            EXPECT_EQ(recorded["wmi"]["cimv2"]["classes"][c.class_name]["instances"][0][c.property]
                              ["value"],
                      expected);
        // And it is stable: the recording of its replay is itself.
        scratch.write("/again.json", json.out);
        // Compared as bytes, so order of keys, layout and escapes must also survive a second pass,
        // not just the values.
        EXPECT_EQ(
            run_report({"--from", scratch.path("/again.json").string(), "--json"}, NO_MACHINE).out,
            json.out);
    }
}

const std::string WINDOWS_LAPTOP = std::string(TOVARO_FIXTURES) + "/recordings/windows-laptop.json";

// The committed Windows laptop as this program writes it, edited by `edit`.
std::string edited_laptop(const std::function<void(nlohmann::ordered_json&)>& edit) {
    // The edits start from the program's output, not from the committed file, so the edit is the
    // only change of content. ordered_json keeps the keys in file order; plain json would sort
    // them and reorder every case.
    auto json = nlohmann::ordered_json::parse(
        run_report({"--from", WINDOWS_LAPTOP, "--json"}, NO_MACHINE).out);
    edit(json);
    return json.dump(2);
}

// A file edited after it was recorded: one warning line whatever is asked of it, the views of
// its facts, and `--from FILE --json` gives the summary and the host its facts give.
TEST(CraftedRecordings, AChangedFileIsOneWarningLine) {
    using nlohmann::ordered_json;
    // differs is the text the warning carries between its parentheses; two differences are joined
    // by "; ".
    struct Case {
        const char* what;
        std::function<void(ordered_json&)> edit;
        std::string differs;  // empty: no warning
    } cases[] = {
        {"as written", [](ordered_json&) {}, ""},
        {"without a summary", [](ordered_json& j) { j.erase("summary"); }, ""},
        {"keys in another order",
         [](ordered_json& j) {
             // Walks from end to begin and inserts as it goes, so keys a, b, c come out as c, b,
             // a. end() cannot be read, so the step back comes first. s refers into j, so the
             // summary may only be replaced after the loop.
             ordered_json reordered = ordered_json::object();
             const auto& s = j["summary"];
             for (auto it = s.end(); it != s.begin();) --it, reordered[it.key()] = it.value();
             j["summary"] = reordered;
         },
         ""},
        {"a number spelled as a fraction",
         [](ordered_json& j) {
             // The number is stored as a double and written with a fraction, as 8 would become
             // 8.0. No warning is expected, so equal numbers must count as equal whatever their
             // spelling.
             j["summary"]["memory_bytes"] = j["summary"]["memory_bytes"].get<double>();
         },
         ""},
        {"a planted serial", [](ordered_json& j) { j["summary"]["serial"] = "SPOOFED"; },
         "its summary does not match its facts"},
        {"a text with quotes planted",
         [](ordered_json& j) { j["summary"]["serial"] = "\"PF\\\"4\", \"x\""; },
         "its summary does not match its facts"},
        {"many values planted in a member",
         [](ordered_json& j) {
             j["summary"]["padding"] = ordered_json::array();
             // Each push adds one nested array [0, true, "x"], so 10000 differing entries must
             // still give the single warning line.
             for (int i = 0; i < 10000; ++i) j["summary"]["padding"].push_back({0, true, "x"});
         },
         "its summary does not match its facts"},
        {"a planted driver",
         [](ordered_json& j) {
             // nlohmann turns a list of pairs that each begin with a string into an object, so
             // this appends one driver with a name and a version.
             j["summary"]["drivers"].push_back({{"name", "Fake Signed Driver"}, {"version", "1"}});
         },
         "its summary does not match its facts"},
        {"a planted host", [](ordered_json& j) { j["machine"]["host"] = "TRUSTED-PC"; },
         "machine.host is not its os.HostName"},
        {"both",
         [](ordered_json& j) {
             // Host is edited first, yet the warning names the summary first: the order is the
             // program's, not that of the edits.
             j["machine"]["host"] = nullptr;
             j["summary"]["host"] = "TRUSTED-PC";
         },
         "its summary does not match its facts; machine.host is not its os.HostName"},
    };
    // Both baselines come from the unedited recording and are made once; every edited file must
    // reproduce them exactly.
    const auto facts = run_report({"--from", WINDOWS_LAPTOP, "--json"}, NO_MACHINE).out;
    const auto text = run_report({"--from", WINDOWS_LAPTOP}, NO_MACHINE).out;
    lnxtest::ScratchTree scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("/edited.json", edited_laptop(c.edit));
        const std::string file = scratch.path("/edited.json").string();
        // This is the whole of the expected error output, path and line feed included, so a second
        // warning or any other message fails the comparison.
        const std::string warning = c.differs.empty()
                                        ? ""
                                        : "tovaro-report: " + file +
                                              ": warning: changed after it was " + "recorded (" +
                                              c.differs + "): what is shown comes from its facts\n";
        const auto shown = run_report({"--from", file}, NO_MACHINE);
        EXPECT_EQ(shown.err, warning);
        EXPECT_EQ(shown.status, 0);
        // The text equals the baseline even with a planted serial, driver or host: a planted value
        // warns but is never displayed, and the status stays 0.
        EXPECT_EQ(shown.out, text);
        const auto json = run_report({"--from", file, "--json"}, NO_MACHINE);
        EXPECT_EQ(json.err, warning);
        // The summary and host are made anew from the facts, so a removed, reordered or planted
        // summary gives the same bytes again.
        EXPECT_EQ(json.out, facts) << "the recording of its facts, as it was written";
    }
}

// --redact: what identifies the machine or its owner is gone from every part of the file and
// from its views; the rest is the recording, and the redacted file replays without a warning.
TEST(CraftedRecordings, ARedactedRecordingHoldsNoneOfTheIdentifyingValues) {
    lnxtest::ScratchTree scratch;
    scratch.write(
        "/owned.json", edited_laptop([](nlohmann::ordered_json& j) {
            auto& classes = j["wmi"]["cimv2"]["classes"];
            // The same owner's name with an ASCII apostrophe and with U+2019; each goes into a
            // driver and into a device, so both classes must be covered.
            for (const char* name : {"Ana's iPhone", "Ana\xE2\x80\x99s AirPods"}) {
                const nlohmann::ordered_json property{{"cim", "string"}, {"value", name}};
                classes["Win32_PnPSignedDriver"]["instances"].push_back(
                    {{"DeviceName", property},
                     {"DriverVersion", {{"cim", "string"}, {"value", "1"}}}});
                classes["Win32_PnPEntity"]["instances"].push_back(
                    {{"Service", {{"cim", "string"}, {"value", nullptr}}}, {"Caption", property}});
            }
            j["os"]["HostIPv4"]["value"] = nullptr;  // a failed fact has no value
            // The host name and an address sit inside a sentence here, so replacing whole values
            // would not be enough to remove them.
            j["os"]["HostIPv4"]["error"] = {{"code", nullptr},
                                            {"text", "LAPTOP-7Q2M has no address 192.168.1.20"}};
        }));
    const std::string file = scratch.path("/owned.json").string();
    // The unredacted run shows that each value was there to begin with; without it, a misspelled
    // entry in the list would pass as removed.
    const auto plain = run_report({"--from", file, "--json"}, NO_MACHINE);
    const auto redacted = run_report({"--from", file, "--json", "--redact"}, NO_MACHINE);
    ASSERT_EQ(redacted.status, 0) << redacted.err;
    // Searched as substrings of the whole output, so a copy left in the summary, the facts or an
    // error text fails alike. "Ana" covers both spellings of the device names.
    for (const char* secret :
         {"LAPTOP-7Q2M", "PF4ABCDE", "8C:8C:AA:01:02:03", "8C:8C:AA:0A:0B:0C", "192.168.1.20",
          "fe80::1c2b:3d4e:5f60:7182", "169.254.10.20", "192.168.1.1", "1.1.1.1", "Ana"}) {
        EXPECT_NE(plain.out.find(secret), std::string::npos) << secret;
        EXPECT_EQ(redacted.out.find(secret), std::string::npos) << secret;
    }
    const auto json = nlohmann::ordered_json::parse(redacted.out);
    EXPECT_EQ(json["machine"]["host"], "[redacted]");
    EXPECT_EQ(json["summary"]["host"], "[redacted]");
    EXPECT_EQ(json["summary"]["serial"], "[redacted]");
    // Each address is replaced in its place, so two stay two and still line up with the two masks,
    // which are kept.
    EXPECT_EQ(json["summary"]["interfaces"][0]["addresses"],
              nlohmann::ordered_json::array({"[redacted]", "[redacted]"}));
    EXPECT_EQ(json["summary"]["interfaces"][0]["masks"],
              nlohmann::ordered_json::array({"255.255.255.0", "64"}));
    EXPECT_EQ(json["summary"]["cameras"],
              nlohmann::ordered_json::array({"Integrated Camera", "IR Camera Sensor"}));
    // Only the identifying parts of the sentence are replaced; the reason for the failure stays
    // readable.
    EXPECT_EQ(json["os"]["HostIPv4"]["error"]["text"], "[redacted] has no address [redacted]");
    EXPECT_NE(redacted.out.find("NVIDIA GeForce RTX 4060 Laptop GPU"), std::string::npos);

    scratch.write("/redacted.json", redacted.out);
    const std::string again = scratch.path("/redacted.json").string();
    const auto shown = run_report({"--from", again}, NO_MACHINE);
    // Silence means that the redacted summary and machine.host still agree with the redacted
    // facts; redacting only one side would bring the warning about a changed file.
    EXPECT_EQ(shown.err, "");
    for (const char* line : {"S/N: [redacted]\n", "Hostname: [redacted]\n", "MAC: [redacted]\n",
                             "IP: [redacted], [redacted]\n", "\xE2\x80\xA2 [redacted] v1\n"})
        EXPECT_NE(shown.out.find(line), std::string::npos) << line;
    // Recorded again without --redact, the placeholders pass through like ordinary values and the
    // bytes stay the same.
    EXPECT_EQ(run_report({"--from", again, "--json"}, NO_MACHINE).out, redacted.out);

    // Without --json the option is refused with status 2 and a message, rather than ignored.
    const auto text_only = run_report({"--from", file, "--redact"}, NO_MACHINE);
    EXPECT_EQ(text_only.status, 2);
    EXPECT_EQ(text_only.err, "tovaro-report: --redact needs --json (see --help)\n");
}

}  // namespace
