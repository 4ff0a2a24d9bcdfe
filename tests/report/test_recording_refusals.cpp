// Files that are no recording, each refused by `--from` with status 2 and one line naming the
// file and the JSON path at fault, for the text and the JSON alike: broken files, files past
// the limits, and values no machine can have (tests/report/refused_recordings.json, which the
// JSON Schema check shares). The message table of docs/report-json.md is checked against what
// the program prints. Files as people send them (UTF-16 from PowerShell) replay as UTF-8 does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "linux/reader_test.h"
#include "run_program.h"

namespace {

using reporttest::run_report;

// The root does not exist, so what a run shows must come from the file given to --from and not
// from the machine running the test.
const std::vector<std::string> NO_MACHINE = {"TOVARO_TEST_ROOT=/nonexistent/tovaro-no-machine"};

// Binary mode keeps the bytes as they are, which the broken and marked files need. A file that
// cannot be opened gives an empty string and no error here.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

const std::string RECORDINGS = std::string(TOVARO_FIXTURES) + "/recordings/";
// Must stay below RECORDINGS: globals of one file are initialised in the order they are defined.
const std::string LAPTOP = RECORDINGS + "windows-laptop.json";

// The laptop's recording with one change, as compact JSON.
std::string laptop_with(const std::function<void(nlohmann::ordered_json&)>& change) {
    // Parsed anew on each call, so changes do not add up from case to case. ordered_json keeps the
    // members in the file's order, and an added member goes to the end.
    auto j = nlohmann::ordered_json::parse(read_file(LAPTOP));
    change(j);
    return j.dump();
}

// Returns a reference into `j`, so what a caller appends lands in the document itself.
nlohmann::ordered_json& drivers(nlohmann::ordered_json& j) {
    return j["wmi"]["cimv2"]["classes"]["Win32_PnPSignedDriver"]["instances"];
}

// A minimal instance: nlohmann turns a list of name and value pairs into an object, so each
// property becomes an object with "cim" and "value".
nlohmann::ordered_json driver(const std::string& name) {
    return {{"DeviceName", {{"cim", "string"}, {"value", name}}},
            {"DriverVersion", {{"cim", "string"}, {"value", "1.0"}}}};
}

struct Case {
    // Also the key by which the documentation test finds the case, so it must equal the first
    // column of the table there, byte for byte.
    std::string problem;
    std::string path;     // the file given to --from
    std::string message;  // what follows "tovaro-report: PATH: "
};

// The one line --from gives for a file, checked for --view and --json alike; the message
// with the file's name as given.
std::string refusal_of(const std::string& path) {
    // Holds the output of the first mode, so that the second can be compared with it; empty only
    // during the first round.
    std::string line;
    for (const char* mode : {"--view=hardware", "--json"}) {
        const auto run = run_report({"--from", path, mode}, NO_MACHINE);
        EXPECT_EQ(run.status, 2) << path << " " << mode;
        EXPECT_EQ(run.out, "") << path << " " << mode;
        // Exactly one line feed means that a line feed within a key or value was escaped and did
        // not split the message.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("tovaro-report: " + path + ": ")) << run.err;
        if (!line.empty()) {
            EXPECT_EQ(run.err, line);
        }
        line = run.err;
    }
    // Cuts the prefix and the final line feed: "tovaro-report: /dev/null: is not a regular file"
    // becomes "is not a regular file". A line without the prefix is returned whole, so that the
    // failed comparison shows it.
    const std::string prefix = "tovaro-report: " + path + ": ";
    return line.starts_with(prefix) ? line.substr(prefix.size(), line.size() - prefix.size() - 1)
                                    : line;
}

// Holds the scratch tree for the test files and turns bare names into paths for --from. Each test
// keeps its Files alive for as long as it uses the paths from cases().
class Files {
  public:
    std::string write(const std::string& name, const std::string& content) {
        scratch_.write("/" + name, content);
        return scratch_.path("/" + name).string();
    }
    // For files the caller makes itself: mkfifo would fail if the name already existed.
    std::string path(const std::string& name) { return scratch_.path("/" + name).string(); }

  private:
    lnxtest::ScratchTree scratch_;
};

// Writes the broken files through `files` and returns one row for each, with the message expected.
// Both the refusal test and the documentation test run on these rows. Apart from the rows for
// broken JSON, a file should have just the one fault its row names, or another message could come
// first.
std::vector<Case> cases(Files& files) {
    // A valid beginning, left open for the rows to complete. It is 112 bytes long, line break and
    // indentation included, so the row that cuts the file here expects the fault at byte 113.
    // Changing even a space moves that number.
    const std::string header = R"({"schema_version": 2, "machine": {"taken": "2026-12-18T23:20:05Z",
        "host": "box", "platform": "linux"}, )";
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait without end. The
    // program has to see what kind of file it is before that.
    const std::string fifo = files.path("fifo.json");
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Created empty first, because resize_file needs a file that exists. It is then stretched to
    // 67,108,865 bytes, one more than 64 MiB, without the test having to build that content in
    // memory.
    const std::string big = files.write("big.json", "");
    std::filesystem::resize_file(big, (64u << 20) + 1);
    // One character more than the 65,536 allowed for a value; the name below is likewise one more
    // than its 256.
    const std::string long_text(65537, 'x');
    const std::string long_name(257, 'N');
    std::vector<Case> out = {
        {"missing", "/nonexistent/machine.json", "no such file"},
        {"a folder, a FIFO, a device", files.path(""), "is not a regular file"},
        {"a FIFO", fifo, "is not a regular file"},
        {"a device", "/dev/null", "is not a regular file"},
        {"over 64 MiB", big, "is larger than 64 MiB, more than any report"},
        {"not JSON (also broken UTF-8)", files.write("text.json", "S/N: PF3XK2LM\n"),
         "is not JSON (at byte 1)"},
        {"cut short", files.write("cut.json", header), "is not JSON (at byte 113)"},
        {"broken UTF-8", files.write("broken-utf8.json", "{\"a\": \"\xff\"}"),
         "is not JSON (at byte 8)"},
        {"a number beyond any", files.write("huge.json", "{\"schema_version\": 1e999}"),
         "is not JSON: a number out of range (at byte 20)"},
        {"broken UTF-16", files.write("utf16-odd.json", std::string("\xFF\xFE{\0}", 5)),
         "is not JSON: broken UTF-16 (at byte 5)"},
        {"nested deeper than 64 levels",
         files.write("deep.json", std::string(100000, '[') + std::string(100000, ']')),
         "nests deeper than 64 levels (at byte 65)"},
        {"not an object", files.write("list.json", "[1, 2]"), "is not a report: not a JSON object"},
        {"another program's JSON", files.write("other.json", R"({"tool": "something else"})"),
         "is not a report of tovaro-report --json: it has no schema_version"},
        {"another schema",
         files.write("schema1.json", R"({"namespaces": {}, "schema_version": 1})"),
         "is a report of schema 1; this program reads schema 2"},
        {"a schema as text", files.write("schema-text.json", R"({"schema_version": "2"})"),
         "schema_version: the whole number 2 expected"},
        {"a member missing", files.write("no-wmi.json", header + R"("os": {}})"), "has no \"wmi\""},
        {"a member twice", files.write("twice.json", header + R"("wmi": {}, "os": {}, "os": {}})"),
         "has \"os\" twice"},
        {"a type that does not fit",
         files.write("instances.json", header + R"("wmi": {"cimv2": {"namespace": "root\\cimv2",
             "classes": {"Win32_BIOS": {"instances": {}}}}}, "os": {}})"),
         "wmi.cimv2.classes.Win32_BIOS.instances: an array expected"},
        {"a code that is no HRESULT",
         files.write("code.json", header + R"("wmi": {"storage": {"namespace": "root\\Storage",
             "error": {"code": "E_FAIL", "text": "x"}, "classes": {}}}, "os": {}})"),
         "wmi.storage.error.code: a code \"0x8004100E\" or null expected"},
        // A key from the file is named as it is; the line escapes it.
        {"a key with a line feed",
         files.write("key.json", header + R"("wmi": {"a\nb": 1}, "os": {}})"),
         "wmi.a\\nb: an object expected"},
        {"a property twice (in any case)",
         files.write(
             "property-twice.json", laptop_with([](auto& j) {
                 // To JSON this is a new member beside "SerialNumber", so the file has no
                 // duplicate key. Only a comparison that ignores case finds the two equal, and the
                 // message uses the later spelling.
                 j["wmi"]["cimv2"]["classes"]["Win32_BIOS"]["instances"][0]["SERIALNUMBER"] = {
                     {"cim", "string"}, {"value", "X"}};
             })),
         "wmi.cimv2.classes.Win32_BIOS.instances[0]: has \"SERIALNUMBER\" twice"},
        {"a value past 65,536 characters",
         files.write("long-value.json", laptop_with([&](auto& j) {
                         j["wmi"]["cimv2"]["classes"]["Win32_BIOS"]["instances"][0]["SerialNumber"]
                          ["value"] = long_text;
                     })),
         "wmi.cimv2.classes.Win32_BIOS.instances[0].SerialNumber.value: more than 65536 "
         "characters, more than any machine's value"},
        {"a name past 256 characters",
         files.write(
             "long-name.json", laptop_with([&](auto& j) {
                 // The class has an empty list of instances, so its name is the only thing wrong
                 // with it.
                 j["wmi"]["cimv2"]["classes"][long_name] = {{"instances", nlohmann::json::array()}};
             })),
         "wmi.cimv2.classes." + long_name +
             ": more than 256 characters, more than any machine's value"},
        {"more than 65,536 instances of a class", files.write("many.json", laptop_with([](auto& j) {
                                                                  auto& list = drivers(j);
                                                                  // Appended to the drivers already recorded, so the
                                                                  // list is over 65,536 whatever their number.
                                                                  for (int i = 0; i < 65537; ++i)
                                                                      list.push_back(driver("d"));
                                                              })),
         "wmi.cimv2.classes.Win32_PnPSignedDriver.instances: more than 65536 instances, more "
         "than any machine has"},
        {"more than 1,024 items in a list",
         files.write("many-items.json", laptop_with([](auto& j) {
                         auto& ips =
                             j["wmi"]["cimv2"]["classes"]["Win32_NetworkAdapterConfiguration"]
                              ["instances"][0]["IPAddress"]["value"];
                         // 1,025 added addresses exceed the limit of 1,024 by themselves, however
                         // many the list had.
                         for (int i = 0; i < 1025; ++i) ips.push_back("10.0.0.1");
                     })),
         "wmi.cimv2.classes.Win32_NetworkAdapterConfiguration.instances[0].IPAddress.value: more "
         "than 1024 items, more than any machine has"},
        {"more than 65,536 list items in all",
         files.write(
             "many-lists.json", laptop_with([](auto& j) {
                 auto& configs =
                     j["wmi"]["cimv2"]["classes"]["Win32_NetworkAdapterConfiguration"]["instances"];
                 // Each list has exactly 1,024 items, the most one list may have, so that only the
                 // limit for the whole recording can be broken.
                 const nlohmann::ordered_json config{
                     {"IPAddress",
                      {{"cim", "string[]"}, {"value", std::vector<std::string>(1024, "")}}}};
                 // The recorded configurations are dropped, as their addresses would count towards
                 // the total and move the index in the message.
                 configs = nlohmann::ordered_json::array();
                 // 64 lists of 1,024 make 65,536 items, which is still allowed. The 65th goes
                 // over, hence instances[64] in the message.
                 for (int i = 0; i < 65; ++i) configs.push_back(config);
             })),
         "wmi.cimv2.classes.Win32_NetworkAdapterConfiguration.instances[64]: more than 65536 list "
         "items in the recording, more than any machine has"},
    };
    if (::geteuid() != 0) {  // root reads every file
        // Written before its permissions are taken away, since afterwards this user could not open
        // it.
        const std::string locked = files.write("locked.json", "{}");
        ::chmod(locked.c_str(), 0);
        out.push_back({"unreadable", locked, "cannot be read: Permission denied"});
    }
    // The values no machine can have, shared with the schema's check.
    const auto table = nlohmann::json::parse(read_file(TOVARO_REFUSED_RECORDINGS));
    // Each entry gives a problem, a JSON Patch for the laptop's recording and the message
    // expected. at() throws if one of them is missing, so a broken entry cannot pass unnoticed.
    for (const auto& c : table.at("cases")) {
        const std::string name = c.at("problem").get<std::string>();
        // `out` grows by one with each entry, so its size makes a file name that no other entry
        // has.
        const std::string file = "value-" + std::to_string(out.size()) + ".json";
        // patch() returns a changed copy, which is dumped to the entry's own file.
        auto j = nlohmann::json::parse(read_file(LAPTOP));
        out.push_back({name, files.write(file, j.patch(c.at("patch")).dump()),
                       c.at("message").get<std::string>()});
    }
    return out;
}

TEST(RecordingRefusals, EachFaultIsOneLineNamingThePlaceWithStatus2) {
    Files files;
    for (const auto& c : cases(files)) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(refusal_of(c.path), c.message);
    }
    // A file name with a line feed and broken UTF-8 stays on one escaped line.
    const auto odd = run_report({"--from", "/nonexistent/a\nb\xff.json"}, NO_MACHINE);
    // The line feed is printed as \n and the stray byte as \xFF. refusal_of() does not fit here,
    // because it looks for the path in its raw form.
    EXPECT_EQ(odd.err, "tovaro-report: /nonexistent/a\\nb\\xFF.json: no such file\n");
}

// The table of docs/report-json.md is what the program says: each row's message, for the
// problem of the same name, byte for byte ("..." standing for "tovaro-report: FILE").
TEST(RecordingRefusals, TheDocumentedMessagesAreThePrograms) {
    // Goes from the table to the cases: a documented problem without a case fails, while a case
    // that the table leaves out is not reported.
    Files files;
    const auto all = cases(files);
    const std::string doc = read_file(std::string(TOVARO_SOURCE_DIR) + "/docs/report-json.md");
    const auto start = doc.find("| problem | message |");
    // Stops here if the heading is gone, as substr() would throw on npos.
    ASSERT_NE(start, std::string::npos);
    // The first group is the problem, the second the message between the prefix and the closing
    // backquote. Either form of the prefix is dropped, because refusal_of() returns the message
    // without it.
    const std::regex row(R"(^\| ([^|]+) \| `(?:tovaro-report: machine\.json|\.\.\.): (.*)` \|$)");
    std::istringstream lines(doc.substr(start));
    std::string line;
    // Passes over the heading, and the next call over the separator, neither of which has the form
    // of a row.
    std::getline(lines, line);
    std::getline(lines, line);  // |---|---|
    int rows = 0;
    // The table ends at the first line that does not begin with a bar.
    while (std::getline(lines, line) && line.starts_with("|")) {
        std::smatch m;
        // A row in another form fails the test instead of being passed over, so a slip in the
        // table's layout cannot hide a message.
        ASSERT_TRUE(std::regex_match(line, m, row)) << line;
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const Case& c) { return c.problem == m[1].str(); });
        // For root, cases() leaves this problem out, so its row has nothing to be compared with
        // and is not counted.
        if (found == all.end() && m[1] == "unreadable" && ::geteuid() == 0) continue;
        ASSERT_NE(found, all.end()) << "no case for the documented problem: " << m[1];
        EXPECT_EQ(refusal_of(found->path), m[2].str()) << m[1];
        ++rows;
    }
    // Keeps the test from passing on a table that was found but read as empty or nearly so.
    EXPECT_GE(rows, 10);
}

// Expects well-formed UTF-8, as the lead byte alone decides how many bytes are taken. It decodes
// to code points, encodes these as UTF-16 units, and writes the units in the byte order asked for,
// after the mark.
std::string utf16(const std::string& utf8, bool little_endian) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the lead byte: for three bytes the mask is 0x7F >> 3 = 0x0F,
        // so E2 gives 2. Each further byte adds six bits, and E2 80 A2 becomes U+2022.
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += n;
        // Past U+FFFF a code point needs two units. U+1F600 less 0x10000 is 0xF600; its upper
        // bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
        if (cp >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    // The mark is U+FEFF in the byte order chosen, which tells a reader the order of the rest.
    std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t u : units) {
        // Split by hand, so the result does not depend on the byte order of the machine: "{" is 7B
        // 00 in little endian and 00 7B in big endian.
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += little_endian ? lo : hi;
        out += little_endian ? hi : lo;
    }
    return out;
}

// What PowerShell 5.1's `>` writes (UTF-16 LE with its mark), UTF-16 BE, and UTF-8 with a
// mark all replay as the UTF-8 file does, and record the same recording again.
TEST(RecordingRefusals, Utf16AndMarkedFilesReplayAsUtf8) {
    Files files;
    const std::string utf8 = read_file(LAPTOP);
    const auto text = run_report({"--from", LAPTOP}, NO_MACHINE);
    const auto json = run_report({"--from", LAPTOP, "--json"}, NO_MACHINE);
    // Without this, runs that all failed with empty output would compare as equal below.
    ASSERT_EQ(text.status, 0) << text.err;
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"le.json", utf16(utf8, true)},
                                                          {"be.json", utf16(utf8, false)},
                                                          {"bom.json", "\xEF\xBB\xBF" + utf8}}) {
        SCOPED_TRACE(name);
        const std::string path = files.write(name, bytes);
        EXPECT_EQ(run_report({"--from", path}, NO_MACHINE).out, text.out);
        // The recording made from each variant must be the same bytes too, so neither the mark nor
        // the encoding leaves a trace in it.
        EXPECT_EQ(run_report({"--from", path, "--json"}, NO_MACHINE).out, json.out);
    }
}

// A class whose query failed while its results were read keeps the instances delivered and
// their count through --from, as docs/report-json.md and the schema describe it; the views
// show the failed query.
TEST(RecordingRefusals, AQueryThatFailedAfterSomeInstancesKeepsThem) {
    Files files;
    const std::string path = files.write(
        "after.json", laptop_with([](auto& j) {
            auto& usb = j["wmi"]["cimv2"]["classes"]["Win32_USBController"];
            // "after" is the number of instances delivered before the failure, so it has to agree
            // with the single instance kept below.
            usb["error"] = {{"code", "0x80041004"}, {"text", "provider failure"}, {"after", 1}};
            // The new array is built with a copy of the first instance before it replaces the old
            // one, so reading from the list being replaced is fine.
            usb["instances"] = nlohmann::json::array({usb["instances"][0]});
        }));
    const auto again = run_report({"--from", path, "--json"}, NO_MACHINE);
    ASSERT_EQ(again.status, 0) << again.err;
    const auto usb =
        nlohmann::json::parse(again.out)["wmi"]["cimv2"]["classes"]["Win32_USBController"];
    // Both the count and the instance must survive being read and recorded again.
    EXPECT_EQ(usb["error"]["after"], 1);
    EXPECT_EQ(usb["instances"].size(), 1u);
    const std::string failed =
        files.write("failed.json", laptop_with([](auto& j) {
                        // The same failure, but with no "after" and no instances: a query that
                        // failed before it delivered anything.
                        auto& usb = j["wmi"]["cimv2"]["classes"]["Win32_USBController"];
                        usb["error"] = {{"code", "0x80041004"}, {"text", "provider failure"}};
                        usb["instances"] = nlohmann::json::array();
                    }));
    const auto view = run_report({"--from", path}, NO_MACHINE);
    EXPECT_EQ(view.status, 0) << view.err;
    // The two texts must be equal, so the instance kept in the first file does not show in the
    // views as if the query had worked.
    EXPECT_EQ(view.out, run_report({"--from", failed}, NO_MACHINE).out);
}

}  // namespace
