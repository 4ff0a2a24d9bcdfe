// The fleet table's pieces: CSV fields, the order of rows, the width of text in a terminal,
// HTML escaping, what a status note or an ad-hoc result says, which files of a folder are
// machines, and the output file that is renamed into place only when whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fleet_collection.h"
#include "fleet_columns.h"
#include "fleet_folder.h"
#include "fleet_text.h"
#include "html_page.h"
#include "output_file.h"

namespace {

using namespace report;
namespace fs = std::filesystem;

FleetRow row_of(std::string host, std::string ram = "") {
    FleetRow row;
    row[FleetColumn::Host] = std::move(host);
    row[FleetColumn::Ram] = std::move(ram);
    return row;
}

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Owns a folder for the length of one test: cleared and created on construction, removed with its
// contents on destruction. The path holds the test's own name, so it must be constructed while a
// test is running; current_test_info() gives null outside one.
class TempFolder {
  public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("fleet-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // Counts what lies directly in the folder, so a temporary file beside the target shows up as
    // one more.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
    }

  private:
    fs::path path_;
};

// A field is quoted when it holds a comma, a quote or a line break, with inner quotes doubled. One
// that starts with =, +, -, @ or a tab first gets an apostrophe, so a spreadsheet takes it as
// text; the HYPERLINK cell needs both, and the apostrophe lands inside the quotes.
TEST(FleetCsv, FieldsAreQuotedWhereNeededAndFormulasDefused) {
    struct Case {
        std::string cell, field;
    };
    const Case cases[] = {
        {"16 GB", "16 GB"},
        {"15.3 inch, 2560x1600", "\"15.3 inch, 2560x1600\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+cmd", "'+cmd"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"", ""},
    };
    for (const auto& c : cases) {
        FleetRow row;
        row.cells[0] = c.cell;
        const std::string line = fleet_csv_line(row);
        // The comma is compared too, so a field with extra characters at its end fails.
        EXPECT_EQ(line.substr(0, c.field.size() + 1), c.field + ",") << c.cell;
        EXPECT_TRUE(line.ends_with(",\r\n"));
    }
    // The heading opens with the UTF-8 byte order mark, before the first column name.
    EXPECT_TRUE(fleet_csv_heading().starts_with("\xEF\xBB\xBFHost,Status,Model,S/N,"));
    EXPECT_TRUE(fleet_csv_heading().ends_with(",Taken\r\n"));
}

TEST(FleetRows, SortNumbersByValueAndTiesByHost) {
    std::vector<FleetRow> rows{row_of("pc10", "8 GB"), row_of("pc2", "16 GB"),
                               row_of("pc1", "16 GB"), row_of("lab", "")};
    auto by = [&](FleetColumn column) {
        auto sorted = rows;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
            return fleet_row_before(a, b, column);
        });
        std::string hosts;
        for (const auto& r : sorted) hosts += r[FleetColumn::Host] + " ";
        return hosts;
    };
    // Digits compare by value, so pc2 comes before pc10, which plain text order would reverse.
    EXPECT_EQ(by(FleetColumn::Host), "lab pc1 pc2 pc10 ");
    // An empty RAM cell goes first, then 8 before 16; the two hosts with 16 GB were added as pc2,
    // pc1 and come out by host.
    EXPECT_EQ(by(FleetColumn::Ram), "lab pc10 pc1 pc2 ");
    ASSERT_NE(find_fleet_column("ram"), nullptr);
    EXPECT_EQ(find_fleet_column("RAM"), nullptr);
    EXPECT_NE(fleet_column_ids().find("host, status, model"), std::string::npos);
}

// Width is neither bytes nor code points: the two Japanese characters take six bytes and four
// columns, and e with a combining accent takes three bytes and one column.
TEST(FleetText, ColumnsAlignByTheColumnsATerminalGives) {
    EXPECT_EQ(display_width("abc"), 3u);
    EXPECT_EQ(display_width("\xE6\x97\xA5\xE6\x9C\xAC"), 4u);  // 日本
    EXPECT_EQ(display_width("e\xCC\x81"), 1u);                 // e + combining acute
    EXPECT_EQ(display_width("\xEF\xBF\xBD"), 1u);              // U+FFFD
    std::vector<FleetRow> rows{row_of("\xE6\x97\xA5\xE6\x9C\xAC", "8 GB"), row_of("pc1", "16 GB")};
    rows[0][FleetColumn::Status] = "ok";
    rows[0].ok = true;
    const std::string text = fleet_text(rows);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 4u);
    // The Status column starts at the same terminal column on every line.
    auto status_column = [](const std::string& line, std::string_view word) {
        // The text before the word is measured by display width, since the Japanese host has more
        // bytes than columns.
        return display_width(line.substr(0, line.find(word)));
    };
    EXPECT_EQ(status_column(lines[0], "Status"), status_column(lines[2], "ok"));
    EXPECT_EQ(lines.back(), "2 machines, 1 ok");
    // A long cell is cut, so one value cannot push the table off every screen.
    rows[1][FleetColumn::Model] = std::string(500, 'x');
    // A run of CELL_WIDTH x's must not appear, so the cut leaves fewer than that many characters
    // of the value.
    EXPECT_EQ(fleet_text(rows).find(std::string(CELL_WIDTH, 'x')), std::string::npos);
}

TEST(FleetHtml, EveryMarkupCharacterIsEscaped) {
    EXPECT_EQ(html_escape("<img src=x onerror=\"alert('1')\">&amp;"),
              "&lt;img src=x onerror=&quot;alert(&#39;1&#39;)&quot;&gt;&amp;amp;");
    views::View view;
    // Title, content and status carry different tags, so the check that fails tells which part was
    // left unescaped.
    view.cards.push_back({"<b>title</b>", "</pre><script>x</script>", "OK <i>"});
    const std::string html = view_html("</h2>", view);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
    EXPECT_NE(html.find("&lt;/pre&gt;&lt;script&gt;"), std::string::npos);
    // The policy default-src 'none' forbids the page to load anything that a further directive
    // does not allow, independently of the escaping.
    EXPECT_NE(html_page_start("t").find("Content-Security-Policy\" content=\"default-src 'none'"),
              std::string::npos);
}

TEST(FleetCollection, AdHocResultsAndStatusNotesSayWhatHappened) {
    using R = Collection::Result;
    struct Case {
        std::string json;
        R result;
        std::string status;  // collection_failure
    };
    // How a result is told: rc 127, or rc 2 with Errno 2 in msg, is NotInstalled, but rc 2 with
    // the program's own message is Exit. rc 1 with a filled stdout is Exit and yet has an empty
    // failure text, unlike rc 2 with an empty stdout. Messages end at their first line break, and
    // each escape byte becomes U+FFFD.
    const Case adhoc[] = {
        {R"({"unreachable": true, "msg": "Failed to connect\r\nagain"})", R::Unreachable,
         "unreachable: Failed to connect"},
        {R"({"rc": 127, "stderr": "sh: 1: tovaro-report: not found"})", R::NotInstalled,
         "not installed"},
        {R"({"rc": 2, "failed": true, "msg": "[Errno 2] No such file or directory: b'x'"})",
         R::NotInstalled, "not installed"},
        {R"({"rc": 2, "stdout": "", "stderr": "tovaro-report: unknown option"})", R::Exit,
         "exit 2: tovaro-report: unknown option"},
        {R"({"rc": 1, "stdout": "{}", "stderr": "x"})", R::Exit, ""},
        {R"({"rc": 0, "stdout": "{}"})", R::Ok, ""},
        {R"({"failed": true, "msg": "async task did not complete within the requested time"})",
         R::TimedOut, "timed out: async task did not complete within the requested time"},
        {R"({"rc": 3, "stderr": "\u001b[31mboom\u001b[0m"})", R::Exit,
         "exit 3: \xEF\xBF\xBD[31mboom\xEF\xBF\xBD[0m"},
    };
    for (const auto& c : adhoc) {
        std::string error;
        const auto parsed = parse_adhoc_result(c.json, error);
        ASSERT_TRUE(parsed) << c.json << ": " << error;
        EXPECT_EQ(parsed->result, c.result) << c.json;
        EXPECT_EQ(collection_failure(*parsed), c.status) << c.json;
    }
    std::string error;
    EXPECT_FALSE(parse_adhoc_result("not json", error));
    EXPECT_FALSE(parse_adhoc_result(R"({"rc": 0})", error));  // no stdout: nothing to read
    EXPECT_FALSE(parse_status_note(R"({"result": "fine"})", error));
    // The first line of this stderr is blank, so the status must take the first line with text in
    // it.
    const auto note = parse_status_note(
        R"({"result": "exit", "exit_status": 134, "stderr": "\nSegmentation fault\n"})", error);
    ASSERT_TRUE(note);
    EXPECT_EQ(collection_failure(*note), "exit 134: Segmentation fault");
}

TEST(FleetFolder, EachMachineByItsNameAndOtherFilesPassedOver) {
    TempFolder folder;
    for (const char* name :
         {"pc1.json", "pc1.status.json", "pc2.status.json", "10.0.0.5", "pc3.example.org",
          "fleet.csv", "fleet.html", "README.md", ".pc9.json.a1b2c3", "pc10.json"})
        std::ofstream(folder.path() / name) << "{}";
    // A folder is passed over even when its name ends like a recording.
    fs::create_directory(folder.path() / "sub.json");
    const auto scanned = scan_fleet_folder(folder.path());
    ASSERT_TRUE(std::holds_alternative<std::vector<FleetEntry>>(scanned));
    std::string seen;
    for (const auto& e : std::get<std::vector<FleetEntry>>(scanned))
        seen += e.host + ":" + (e.recording ? "r" : "") + (e.status ? "s" : "") +
                (e.tree ? "t" : "") + " ";
    // pc1 has two files and gives one entry with both marks. Names without a known ending, such as
    // pc3.example.org, are marked as trees, while the .csv, .html, .md and dot files do not
    // appear. pc10 comes after pc2 because hosts are ordered by number.
    EXPECT_EQ(seen, "10.0.0.5:t pc1:rs pc2:s pc3.example.org:t pc10:r ");
    EXPECT_TRUE(std::holds_alternative<std::string>(scan_fleet_folder(folder.path() / "none")));
}

TEST(OutputFile, TheFileIsReplacedWholeOrNotAtAll) {
    TempFolder folder;
    const fs::path target = folder.path() / "machine.json";
    std::ofstream(target) << "old";
    {
        ReplacingFile file;
        ASSERT_EQ(file.open(target.string()), "");
        ASSERT_EQ(file.write("half"), "");
        EXPECT_EQ(read_all(target), "old");  // nothing shows before the rename
        // Two entries: the target and the temporary file that is being filled.
        EXPECT_EQ(folder.entries(), 2u);
    }  // ended without commit: the old file stays, the temporary one is gone
    EXPECT_EQ(read_all(target), "old");
    EXPECT_EQ(folder.entries(), 1u);

    OutputWriter out(target.string());
    // Nothing is checked after a write: a failure surfaces in close(), as the missing folder below
    // shows.
    out.write("new ");
    out.write(std::string(1 << 19, 'x'));  // past one flush
    EXPECT_EQ(out.close(), "");
    // The four bytes of "new " plus 524288 x's; none of the old content remains.
    EXPECT_EQ(read_all(target).size(), 4u + (1u << 19));
    EXPECT_EQ(folder.entries(), 1u);

    OutputWriter missing((folder.path() / "no-folder" / "x.json").string());
    missing.write("x");
    EXPECT_NE(missing.close(), "");
    EXPECT_EQ(folder.entries(), 1u);
}

}  // namespace
