// The controller both windows drive, over a window that only writes down what it is asked to
// do: the start-up order, the warnings, a source that cannot be opened, a view that cannot be
// shown, a tool that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/recorded_source.h"
#include "app/shell.h"
#include "fake_sources.h"

namespace {

class Window : public shell::Controller {
  public:
    explicit Window(shell::Source source) : Controller(std::move(source)) {}

    using Controller::launch_tool;
    using Controller::start;

    // Hints, notices, warnings and problems go to their own lists, so a comparison of steps says
    // nothing about them.
    std::vector<std::string> steps;  // every call, in order
    // Mutable because write_warning and write_problem are const and still have to record.
    mutable std::vector<std::string> warnings, problems;
    // Set these before start(). No value means the step worked; a text is the reason handed back
    // to the controller.
    std::optional<std::string> font_failure, logo_failure;
    // Empty until start() has created the menu buttons, so a test may index it only after that.
    std::vector<std::function<void()>> commands;  // of the menu entries, in order
    std::vector<views::Card> cards;               // on screen now
    std::optional<views::ActionRow> row;
    std::string failing_card;  // add_card throws for a card of this title
    std::vector<std::pair<std::string, std::string>> hints;
    std::vector<std::string> notices;

  protected:
    void write_warning(const std::string& line) const override { warnings.push_back(line); }
    void write_problem(const std::string& line) const override { problems.push_back(line); }

    void create_window() override { steps.push_back("window " + window_title()); }
    void set_title(const std::string& title) override { steps.push_back("title " + title); }
    std::optional<std::string> add_program_font() override {
        steps.push_back("font");
        return font_failure;
    }
    void use_font(const std::string& family) override { steps.push_back("use " + family); }
    void create_sidebar() override { steps.push_back("sidebar"); }
    std::optional<std::string> create_logo() override {
        steps.push_back("logo");
        return logo_failure;
    }
    void create_menu_button(const std::string& icon, const std::string& title,
                            std::function<void()> command) override {
        steps.push_back("menu " + icon + " " + title);
        commands.push_back(std::move(command));
    }
    void create_caption() override { steps.push_back("caption"); }
    void create_content_area() override { steps.push_back("content"); }

    // The modelled screen is emptied before view_cleared() is called, so the controller hears of
    // it only when no card or row is left.
    void clear_view() override {
        steps.push_back("clear");
        cards.clear();
        row.reset();
        view_cleared();
    }
    void add_card(const views::Card& card) override {
        // Throws before anything is recorded: the failing card leaves neither a step nor a card,
        // while cards added before it stay until the next clear_view().
        if (card.title == failing_card) throw std::runtime_error("no room for " + card.title);
        steps.push_back("card " + card.title);
        cards.push_back(card);
    }
    void create_action_row(const views::ActionRow& action_row) override {
        steps.push_back("row");
        row = action_row;
    }
    void show_hint(const std::string& button_text, const std::string& reason) override {
        hints.emplace_back(button_text, reason);
    }
    void show_notice(const std::string& text) override { notices.push_back(text); }
    void begin_update() override { steps.push_back("begin"); }
    void end_update() override { steps.push_back("end"); }
};

// Owns the fake machine that the source's connection forwards to. Declare it before the Window, so
// that it is destroyed after it; a test can also change the machine or count its queries while the
// window is running.
struct Given {
    fake::Machine machine;
    shell::Source source(bool with_w = true) {
        sysinfo::NamespaceConnections connections;
        if (with_w) connections.w = std::make_unique<fake::ForwardConnection>(machine.w);
        return shell::given_source(std::move(connections), std::make_unique<fake::OsFacts>());
    }
};

std::vector<std::string> titles(const std::vector<views::Card>& cards) {
    std::vector<std::string> out;
    for (const auto& card : cards) out.push_back(card.title);
    return out;
}

TEST(Controller, StartsUpInTheOrderOfTheShellAndOpensOnTheHardwareView) {
    Given given;
    shell::Source source = given.source();
    // The real open function is moved out and wrapped, so that opening the source shows up among
    // the window's own steps. The wrapper refers to locals of this test, so it may run only while
    // they live.
    auto open = std::move(source.open);
    // Null at first because the source must exist before the window that takes it. It is set
    // between construction and start(), so the wrapper must not run in the constructor.
    std::vector<std::string>* steps = nullptr;
    source.open = [&] {
        steps->push_back("open");
        return open();
    };
    Window window(std::move(source));
    steps = &window.steps;
    window.start();
    // The order matters as much as the content: the font is settled before the source is opened,
    // the source is opened before the sidebar is built, and the first view is drawn between begin
    // and end.
    const std::vector<std::string> expected = {
        std::string("window ") + shell::WINDOW_TITLE,
        "font",
        std::string("use ") + shell::FONT_FAMILY,
        "open",
        "sidebar",
        "logo",
        "menu \xF0\x9F\x8F\xA0 Hardware Information",
        "menu \xF0\x9F\x8C\x90 Network Information",
        "menu \xF0\x9F\x94\x8D Diagnostic",
        "menu \xF0\x9F\x9B\xA0\xEF\xB8\x8F Driver Information",
        "caption",
        "content",
        "begin",
        "clear",
        "card HARDWARE INFORMATION",
        "card OPERATING SYSTEM",
        "row",
        "end",
    };
    EXPECT_EQ(window.steps, expected);
    EXPECT_TRUE(window.warnings.empty());
    EXPECT_TRUE(window.problems.empty());
    ASSERT_TRUE(window.w);
    EXPECT_FALSE(window.w_root);
    // What the controller holds as its current view must equal the cards the window was really
    // given.
    EXPECT_EQ(window.current_view().cards, window.cards);
}

TEST(Controller, AMissingFontOrLogoIsOneWarningLineAndStartUpGoesOn) {
    struct Case {
        std::optional<std::string> font, logo;
        std::vector<std::string> warnings;
        const char* family;
    };
    // Only a font failure changes the family used; a logo failure leaves it alone. With both, the
    // font warning comes first because the font is added first.
    const Case cases[] = {
        {"no such file", std::nullopt, {"Font warning: no such file"}, shell::FONT_FALLBACK},
        {std::nullopt, "not a PNG", {"Logo warning: not a PNG"}, shell::FONT_FAMILY},
        {"gone",
         "gone too",
         {"Font warning: gone", "Logo warning: gone too"},
         shell::FONT_FALLBACK},
    };
    for (const auto& c : cases) {
        Given given;
        Window window(given.source());
        window.font_failure = c.font;
        window.logo_failure = c.logo;
        window.start();
        EXPECT_EQ(window.warnings, c.warnings);
        // Index 2 follows from the start-up order: 0 is the window, 1 the font, 2 the family
        // chosen after the font's result is known.
        EXPECT_EQ(window.steps[2], std::string("use ") + c.family);
        EXPECT_EQ(titles(window.cards),
                  (std::vector<std::string>{"HARDWARE INFORMATION", "OPERATING SYSTEM"}));
    }
}

// Whatever stops the connections from opening, every view is one error card that says why.
TEST(Controller, ASourceThatCannotBeOpenedLeavesEveryViewItsReason) {
    struct Case {
        const char* name;
        std::function<shell::OpenedMachine()> open;
        std::string reason;
    };
    // Three different failures: open throws, open returns an empty result, and there is no
    // function to call. The last two have no message of their own and share "no connection".
    const Case cases[] = {
        {"throws", []() -> shell::OpenedMachine { throw sysinfo::WmiError("access denied"); },
         "access denied"},
        {"gives no w", [] { return shell::OpenedMachine{}; }, "no connection"},
        {"no open at all", nullptr, "no connection"},
    };
    for (const auto& c : cases) {
        Window window(shell::Source{c.open, "title"});
        window.start();
        EXPECT_FALSE(window.w) << c.name;
        // Checked before any menu command runs: start() has already shown a view by now, and still
        // there is a single line.
        EXPECT_EQ(window.problems, std::vector<std::string>{"WMI connection failed: " + c.reason})
            << c.name;
        for (std::size_t i = 0; i < views::VIEW_TABLE.size(); ++i) {
            // Entry i must belong to row i of VIEW_TABLE. at() throws if there are fewer entries
            // than rows, so the test fails instead of reading past the end.
            window.commands.at(i)();
            // One card after each command also shows that the previous error card was cleared and
            // not added to.
            ASSERT_EQ(window.cards.size(), 1u) << c.name;
            EXPECT_EQ(window.cards[0].title, views::VIEW_TABLE[i].title);
            EXPECT_EQ(window.cards[0].status, "ERROR");
            EXPECT_EQ(window.cards[0].content,
                      "The system information service could not be opened: " + c.reason);
            EXPECT_FALSE(window.row);
        }
    }
}

TEST(Controller, EachMenuCommandShowsItsOwnViewFromFreshQueries) {
    Given given;
    Window window(given.source());
    window.start();
    // Added after start(), so the driver can appear only if the command asks the machine again.
    // Name "Hub" and version "1.0" must come out as "Hub v1.0".
    given.machine.w.add("Win32_PnPSignedDriver",
                        {{"DeviceName", fake::text("Hub")}, {"DriverVersion", fake::text("1.0")}});
    // Counted after start(), so the queries of the opening view are not taken for those of the
    // command.
    const auto queries = given.machine.w.queries.size();
    window.commands.at(3)();
    EXPECT_GT(given.machine.w.queries.size(), queries);
    ASSERT_EQ(window.cards.size(), 1u);
    EXPECT_EQ(window.cards[0].title, "Driver Information");
    EXPECT_NE(window.cards[0].content.find("Hub v1.0"), std::string::npos);
    ASSERT_TRUE(window.row);
    EXPECT_EQ(*window.row, views::driver_actions());
}

// Half a view is worse than none: a card that cannot be made empties the content area, and
// the failure goes no further than a line on standard error.
TEST(Controller, AViewThatCannotBeShownLeavesTheContentAreaEmpty) {
    Given given;
    Window window(given.source());
    window.start();
    // Set after start(), so the opening view succeeds and only the diagnostic view fails, at this
    // card.
    window.failing_card = "9. Battery";
    // Drops the start-up steps, so that front, back and the count below speak of the failed view
    // alone.
    window.steps.clear();
    EXPECT_NO_THROW(window.show_diagnostic());
    EXPECT_TRUE(window.cards.empty());
    EXPECT_TRUE(window.current_view().cards.empty());
    EXPECT_EQ(window.problems,
              std::vector<std::string>{"Cannot show Diagnostic: no room for 9. Battery"});
    // Taken apart again, and the window may draw once more.
    EXPECT_EQ(window.steps.front(), "begin");
    // end_update() must follow even when a card throws, or begin_update() would be left without
    // its partner.
    EXPECT_EQ(window.steps.back(), "end");
    // One clear before drawing, and a second to remove the cards added before the failure.
    EXPECT_EQ(std::count(window.steps.begin(), window.steps.end(), "clear"), 2);
}

TEST(Controller, ARecordedSourceShowsNoActionRows) {
    Given given;
    shell::Source source = given.source();
    source.title = "Report of pc, 2026-12-18";
    source.action_rows = false;
    Window window(std::move(source));
    window.start();
    // The source's own title replaces WINDOW_TITLE from the moment the window is created.
    EXPECT_EQ(window.steps.front(), "window Report of pc, 2026-12-18");
    EXPECT_FALSE(window.row);
    // The row is missing from the view itself, not merely left undrawn.
    EXPECT_FALSE(window.current_view().actions);
    EXPECT_EQ(window.cards.size(), 2u);
}

TEST(Controller, AToolThatCannotBeOpenedIsANoticeAndALine) {
    const views::Button button{"\xF0\x9F\x92\xBB Windows info", views::Side::Left,
                               views::Launch{views::Launch::Kind::Program, "msinfo32.exe"}};
    struct Case {
        const char* name;
        // Returns no value when the tool was opened, otherwise the reason it was not.
        shell::Controller::Launcher launcher;
        std::optional<std::string> reason;  // none: opened
    };
    const Case cases[] = {
        {"opened", [](const views::Launch&) { return std::optional<std::string>(); }, std::nullopt},
        {"refused", [](const views::Launch&) { return std::optional<std::string>("not found"); },
         "not found"},
        {"throws",
         [](const views::Launch&) -> std::optional<std::string> {
             // An exception is treated like a returned reason: its what() text becomes the reason
             // shown.
             throw std::runtime_error("cannot fork");
         },
         "cannot fork"},
        {"no launcher", nullptr, "no launcher"},
    };
    for (const auto& c : cases) {
        Given given;
        Window window(given.source());
        window.start();
        // Starts out different from the button's launch, so the comparison below passes only if
        // the launcher was really called with it.
        views::Launch asked{views::Launch::Kind::SettingsPage, ""};
        if (c.launcher)
            window.set_launcher([&](const views::Launch& what) {
                // Keeps what was asked before the case's launcher runs, as that one may throw.
                asked = what;
                return c.launcher(what);
            });
        else
            window.set_launcher(nullptr);
        EXPECT_NO_THROW(window.launch_tool(button)) << c.name;
        if (c.launcher) {
            EXPECT_EQ(asked, button.launch) << c.name;
        }
        if (!c.reason) {
            EXPECT_TRUE(window.hints.empty()) << c.name;
            EXPECT_TRUE(window.problems.empty()) << c.name;
            // Success leaves no reason, and the checks below dereference it.
            continue;
        }
        // The two messages name different things: the hint carries the button's text for the user,
        // the problem line the program it tried to start.
        EXPECT_EQ(window.hints,
                  (std::vector<std::pair<std::string, std::string>>{{button.text, *c.reason}}))
            << c.name;
        EXPECT_EQ(window.problems,
                  std::vector<std::string>{"Cannot open msinfo32.exe: " + *c.reason})
            << c.name;
    }
}

}  // namespace

// A recording in place of the machine: its title, no action rows, every view from the file;
// a file that is no recording: one red card naming it, in every view.
TEST(Controller, ARecordingShowsThatMachineAndABadFileOneRedCard) {
    const std::string recording = std::string(TOVARO_FIXTURES) + "/recordings/windows-laptop.json";
    Window window(shell::recorded_source(recording));
    window.start();
    // The title is built from the recording: host name, then the time it was taken, cut to the
    // minute.
    EXPECT_EQ(window.window_title(),
              std::string(shell::WINDOW_TITLE) + " \xE2\x80\x94 LAPTOP-7Q2M, 2026-12-18 21:04 UTC");
    EXPECT_EQ(titles(window.cards),
              (std::vector<std::string>{"HARDWARE INFORMATION", "OPERATING SYSTEM"}));
    EXPECT_NE(window.cards[0].content.find("Product: Legion Slim 5 16APH8"), std::string::npos);
    EXPECT_FALSE(window.row) << "no buttons for another computer's tools";
    // The last menu entry, so back() finds it.
    window.commands.back()();  // Driver Information, built again from the recording
    ASSERT_EQ(window.cards.size(), 1u);
    EXPECT_NE(window.cards[0].content.find("NVIDIA GeForce RTX 4060 Laptop GPU v31.0.15.5222"),
              std::string::npos);
    EXPECT_TRUE(window.problems.empty());

    // Dropped onto the window: a file that is not JSON.
    const std::string bad = std::string(TOVARO_FIXTURES) + "/recordings/windows-laptop.txt";
    // Replaces the source of a window that is already running. The new source has no host to name,
    // so the title falls back to plain WINDOW_TITLE.
    window.open_source(shell::recorded_source(bad));
    // start() records its title as a "window" step, so a "title" step can come only from
    // set_title().
    EXPECT_NE(std::find(window.steps.begin(), window.steps.end(),
                        std::string("title ") + shell::WINDOW_TITLE),
              window.steps.end());
    ASSERT_EQ(window.cards.size(), 1u);
    EXPECT_EQ(window.cards[0].status, "ERROR");
    EXPECT_EQ(window.cards[0].content, bad + ": is not JSON (at byte 1)");
    ASSERT_EQ(window.problems.size(), 1u);
    EXPECT_EQ(window.problems[0], bad + ": is not JSON (at byte 1)");
    // The commands stored at start() must act on the new source, not on the recording they were
    // created with.
    window.commands[1]();
    ASSERT_EQ(window.cards.size(), 1u);
    EXPECT_EQ(window.cards[0].status, "ERROR");
}

namespace {

// A small recording written by hand: machine.host, os.HostName and, when given, a summary.
std::string crafted_file(const std::string& name, const std::string& machine_host,
                         const std::string& host_name, const std::string& summary = "") {
    const auto path = std::filesystem::temp_directory_path() / ("tovaro-controller-" + name);
    // The values are pasted in unescaped: hosts must be JSON literals with their quotes, and a
    // summary must end in a comma because another member follows it. The stream is a temporary, so
    // the file is written out and closed at the end of this statement, before its path is
    // returned. A file of the same name is overwritten, which lets every case reuse one name.
    std::ofstream(path, std::ios::binary)
        << R"({"schema_version": 2, "machine": {"taken": "2026-12-18T21:04:17Z", "host": )"
        << machine_host << R"(, "platform": "windows"}, )" << summary
        << R"("wmi": {"cimv2": {"namespace": "root\\cimv2", "classes": {}}},
              "os": {"HostName": {"value": )"
        << host_name << "}}}";
    return path.string();
}

}  // namespace

// A file edited after it was recorded says so once, however often its views are shown, and
// the title names the host its facts give.
TEST(Controller, AChangedRecordingIsOneWarningAndTheTitleFollowsItsFacts) {
    // A variable, not the raw string prefix used in the table below. There the backslashes reach
    // the file as JSON escapes, so the host holds a real line feed and tab, and each becomes one
    // of these in the title: a, R, b, R, c.
    const std::string R = "\xEF\xBF\xBD";  // U+FFFD
    const std::string title = std::string(shell::WINDOW_TITLE) + " \xE2\x80\x94 ";
    struct Case {
        const char* what;
        std::string machine_host, host_name, summary;
        std::string differs;  // empty: no warning
        // What the title must show. With "TRUSTED-PC" in machine.host and "box" in os.HostName, it
        // is "box".
        std::string title_host;
    } cases[] = {
        {"as written", R"("box")", R"("box")", "", "", "box"},
        {"a planted host", R"("TRUSTED-PC")", R"("box")", "", "machine.host is not its os.HostName",
         "box"},
        {"a planted summary", R"("box")", R"("box")", R"("summary": {"serial": "FAKE"}, )",
         "its summary does not match its facts", "box"},
        {"a host with a line and a tab", R"("a\nb\tc")", R"("a\nb\tc")", "", "",
         "a" + R + "b" + R + "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file =
            crafted_file("changed.json", c.machine_host, c.host_name, c.summary);
        Window window(shell::recorded_source(file));
        window.start();
        EXPECT_EQ(window.window_title(), title + c.title_host + ", 2026-12-18 21:04 UTC");
        // With the view from start(), these two make three views shown, yet the warning below is
        // expected once.
        window.commands.back()();
        window.commands.front()();
        if (c.differs.empty()) {
            EXPECT_TRUE(window.notices.empty());
            EXPECT_TRUE(window.problems.empty());
            continue;
        }
        const std::string warning = file + ": warning: changed after it was recorded (" +
                                    c.differs + "): what is shown comes from its facts";
        // The same text goes both to the user as a notice and to the problem lines.
        EXPECT_EQ(window.notices, std::vector<std::string>{warning});
        EXPECT_EQ(window.problems, std::vector<std::string>{warning});
        // Dropped onto the window again: once more, for the file opened anew.
        window.open_source(shell::recorded_source(file));
        // The warning is counted per opening, not per path: the same file opened twice gives two.
        EXPECT_EQ(window.notices.size(), 2u);
    }
}

// Each line the window writes for a terminal is escaped, a recorded reason included.
TEST(Controller, ALineForTheTerminalIsEscaped) {
    // The reason holds a line feed, an escape character, U+202E and a byte that is not valid
    // UTF-8. The literal is split before "fake" because its "fa" would otherwise be read as more
    // hex digits of the escape in front.
    Window window(shell::Source{[]() -> shell::OpenedMachine {
                                    throw sysinfo::WmiError(
                                        "denied\n\x1b[2J\xE2\x80\xAE"
                                        "fake line\xff");
                                },
                                "title"});
    window.start();
    EXPECT_EQ(window.problems, std::vector<std::string>{"WMI connection failed: denied\\n\\x1B[2J"
                                                        "\\u202Efake line\\xFF"});
}
