// The half of the main window that is the same on every platform: the start-up sequence, the
// connections and operating-system facts held for the whole run, showing a row of the view
// table, and opening a button's tool. Each window derives from it and answers its steps with
// widgets; no toolkit here, so every failure path is tested without a window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "views/machine_access.h"
#include "views/model.h"
#include "views/view_table.h"

namespace shell {

// What the views read, as a source gives it at start-up.
struct OpenedMachine {
    sysinfo::NamespaceConnections connections;  // `w` may be unset: every view then says so
    std::unique_ptr<sysinfo::OsFacts> os;
};

// Where a window's facts come from: the live machine, or connections given to it (tests,
// benchmarks, a recorded report).
struct Source {
    // Called once, at start-up step 3, inside the guard: a throw leaves every connection
    // unset and its message is the reason each view shows.
    std::function<OpenedMachine()> open;
    std::string title;        // the window's title
    bool action_rows = true;  // false: no buttons below the cards (nothing here to open)
    // Set: there are no facts at all (a file that is no recording), and every view is one red
    // card with this reason.
    std::string failure = {};
    // Set: what the source's facts do not bear out (a recording changed after it was
    // recorded), shown once in the hint area and written once to standard error.
    std::string warning = {};
};

// The machine the program runs on, under the program's own title.
Source live_source();
// These connections and facts, under the program's own title.
Source given_source(sysinfo::NamespaceConnections connections,
                    std::unique_ptr<sysinfo::OsFacts> os);

// What a window shows for a row of the view table from this source, reached through
// `machine`: the view (without its action row where the source has none), the red card of the
// source's failure, or the view's own error card. Never throws.
views::View source_view(const Source& source, const views::ViewEntry& entry,
                        const views::MachineAccess& machine, const std::string& connection_error);

class Controller {
  public:
    using Launcher = std::function<std::optional<std::string>(const views::Launch&)>;

    explicit Controller(Source source);
    virtual ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // The four views. Each empties the content area and builds its view from fresh queries.
    void show_dashboard();
    void show_network();
    void show_diagnostic();
    void show_drivers();
    // Any row of the view table; a failure shows as the view's error card, never escapes.
    void show_view(const views::ViewEntry& entry);
    // Another machine in place of this one (a recording dropped onto the window): its
    // connections, its title, the hardware view.
    void open_source(Source source);

    // What the action-row buttons call; unset, every button says it cannot open its tool.
    void set_launcher(Launcher launcher) { launcher_ = std::move(launcher); }
    // The view on screen, as data: the copy commands use it.
    const views::View& current_view() const { return current_view_; }
    const std::string& window_title() const { return source_.title; }

    std::unique_ptr<sysinfo::Connection> w;
    std::unique_ptr<sysinfo::Connection> w_root;
    std::unique_ptr<sysinfo::Connection> w_storage;

  protected:
    // The start-up sequence, steps 1 to 10 in order; each window's constructor calls it once.
    void start();
    // A button's command: its tool, or a notice over the content area that says why not.
    void launch_tool(const views::Button& button);
    // From the window's clear_view: the content area holds no view any more.
    void view_cleared() { current_view_ = {}; }

    // One line for whoever started the program: the start-up warnings on standard output
    // (people and scripts read them), problems on standard error. A line may hold text from
    // outside (a recorded failure's reason): it is written as views::one_line escapes it.
    void print_warning(const std::string& line) const;
    void print_problem(const std::string& line) const;
    // Where those lines go, already escaped to one line each.
    virtual void write_warning(const std::string& line) const;
    virtual void write_problem(const std::string& line) const;

    // The window's steps of start-up, each with its widgets.
    virtual void create_window() = 0;                           // 1: title, size, background
    virtual void set_title(const std::string& title) = 0;       // open_source: a new title
    virtual std::optional<std::string> add_program_font() = 0;  // 2: why not, if it failed
    virtual void use_font(const std::string& family) = 0;       // 2: FONT_MAIN
    virtual void create_sidebar() = 0;                          // 4, 5: the grid, the sidebar
    virtual std::optional<std::string> create_logo() = 0;       // 6: why the text logo stands in
    virtual void create_menu_button(const std::string& icon, const std::string& title,
                                    std::function<void()> command) = 0;  // 7, once per view
    virtual void create_caption() = 0;                                   // 8
    virtual void create_content_area() = 0;                              // 9

    // The content area.
    virtual void clear_view() = 0;
    virtual void add_card(const views::Card& card) = 0;
    virtual void create_action_row(const views::ActionRow& row) = 0;
    // A tool could not be opened: `button_text` is the whole text of its button.
    virtual void show_hint(const std::string& button_text, const std::string& reason) = 0;
    // The same place, for a notice of the window's own (the source's warning).
    virtual void show_notice(const std::string& text) = 0;
    // Around the rebuild of a view, so that a window can draw it once.
    virtual void begin_update() {}
    virtual void end_update() {}

  private:
    void open_machine();
    void show_warning();
    void render(const views::View& view);
    views::MachineAccess machine_access() const;

    Source source_;
    std::unique_ptr<sysinfo::OsFacts> os_;
    std::string connection_error_;  // why `w` could not be opened, if it could not
    views::View current_view_;
    Launcher launcher_;
};

}  // namespace shell
