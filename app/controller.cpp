/*
 * Drives a window through start-up, view changes and tool launches, leaving each widget to the
 * derived class's overrides. The source is opened under a guard, its connections and facts are
 * held as members, and each view is built afresh from borrowed pointers to them. Failures become
 * text: a missing main connection turns into the reason a view is given, while errors in drawing
 * or launching are caught and printed. Replacing the source repeats the opening and the first view
 * without creating the window again.
 */
#include "controller.h"

#include <cstdio>
#include <exception>

#include "shell.h"
#include "views/present.h"
#include "views/text.h"

namespace shell {

// Nothing is opened here: the work waits in the function until open_machine calls it under its
// guard, so a throw becomes a connection error.
Source live_source() {
    return Source{[] {
                      OpenedMachine machine;
                      machine.os = sysinfo::live_os_facts();
                      machine.connections = sysinfo::open_connections();
                      return machine;
                  },
                  WINDOW_TITLE};
}

Source given_source(sysinfo::NamespaceConnections connections,
                    std::unique_ptr<sysinfo::OsFacts> os) {
    // The function is called once; shared_ptr only because std::function must be copyable.
    auto given =
        std::make_shared<OpenedMachine>(OpenedMachine{std::move(connections), std::move(os)});
    // The move empties the shared holder, so a second call would find the operating-system facts
    // gone.
    return Source{[given] { return std::move(*given); }, WINDOW_TITLE};
}

views::View source_view(const Source& source, const views::ViewEntry& entry,
                        const views::MachineAccess& machine, const std::string& connection_error) {
    std::string failure = source.failure;
    // The source's own failure wins over the connection error. Only `w` is tested, so a missing
    // `w_root` or `w_storage` does not fail the view here.
    if (failure.empty() && !machine.w)
        failure = "The system information service could not be opened: " + connection_error;
    views::View view = views::present(entry, machine, failure);
    // Dropped from the data and not just from the screen, so current_view has no actions either.
    if (!source.action_rows) view.actions.reset();
    return view;
}

Controller::Controller(Source source) : source_(std::move(source)) {}

Controller::~Controller() = default;

// Calls the derived window's overrides, so it cannot run from this class's own constructor, where
// they are not yet in place.
void Controller::start() {
    // 1. The window.
    create_window();

    // 2. The font: the program's own, else the fallback family for every text.
    std::string family = FONT_FAMILY;
    if (const auto failure = add_program_font()) {
        print_warning(std::string("Font warning: ") + *failure);
        family = FONT_FALLBACK;
    }
    use_font(family);

    // 3. The connections. Without `w` there is nothing to query; the window still opens and
    // every view says why.
    open_machine();

    // 4, 5. The grid and the sidebar.
    create_sidebar();

    // 6. The logo: the picture, else the text logo.
    if (const auto failure = create_logo()) print_warning(std::string("Logo warning: ") + *failure);

    // 7. The menu, one entry per view.
    for (const views::ViewEntry& entry : views::VIEW_TABLE)
        create_menu_button(std::string(entry.icon), std::string(entry.title),
                           [this, &entry] { show_view(entry); });

    // 8, 9. The caption, the content area.
    create_caption();
    create_content_area();

    // 10. The window opens on the hardware report.
    show_dashboard();
    show_warning();
}

void Controller::open_machine() {
    sysinfo::OpenedConnections opened = sysinfo::open_guarded([this] {
        OpenedMachine machine = source_.open ? source_.open() : OpenedMachine{};
        // Stored from inside the guard because only the connections are returned through it; when
        // opening throws, this assignment is never reached.
        os_ = std::move(machine.os);
        return std::move(machine.connections);
    });
    w = std::move(opened.connections.w);
    w_root = std::move(opened.connections.w_root);
    w_storage = std::move(opened.connections.w_storage);
    connection_error_ = std::move(opened.error);
    if (!source_.failure.empty())
        print_problem(source_.failure);
    else if (!w)
        print_problem("WMI connection failed: " + connection_error_);
    // Independent of the two cases above: a source can have both a failure and a warning.
    if (!source_.warning.empty()) print_problem(source_.warning);
}

// The warning has already gone to standard error in open_machine, so a notice that cannot be drawn
// is reported and the window carries on.
void Controller::show_warning() {
    if (source_.warning.empty()) return;
    try {
        show_notice(views::display_text(source_.warning));
    } catch (const std::exception& error) {
        print_problem(std::string("Cannot show the warning: ") + error.what());
    }
}

// The pointers are borrowed and go stale once open_source resets the members, so fetch them anew
// for each view.
views::MachineAccess Controller::machine_access() const {
    return views::MachineAccess{w.get(), w_root.get(), w_storage.get(), os_.get()};
}

void Controller::show_dashboard() { show_view(views::HARDWARE_VIEW); }
void Controller::show_network() { show_view(views::NETWORK_VIEW); }
void Controller::show_diagnostic() { show_view(views::DIAGNOSTIC_VIEW); }
void Controller::show_drivers() { show_view(views::DRIVER_VIEW); }

void Controller::show_view(const views::ViewEntry& entry) {
    const std::string title(entry.title);
    begin_update();
    try {
        clear_view();
        const views::View view = source_view(source_, entry, machine_access(), connection_error_);
        try {
            render(view);
        } catch (const std::exception&) {
            // Half a view is worse than none: the content area is left empty.
            clear_view();
            // Passed on to the outer handler, which prints the reason; end_update is still reached
            // after it.
            throw;
        }
    } catch (const std::exception& error) {
        print_problem("Cannot show " + title + ": " + error.what());
    }
    end_update();
}

void Controller::open_source(Source source) {
    source_ = std::move(source);
    w.reset();
    w_root.reset();
    w_storage.reset();
    // open_machine assigns the facts only when opening succeeds, so without this reset a failed
    // source would be shown with the previous machine's facts.
    os_.reset();
    open_machine();
    set_title(source_.title);
    show_dashboard();
    show_warning();
}

void Controller::render(const views::View& view) {
    for (const auto& card : view.cards) add_card(card);
    if (view.actions) create_action_row(*view.actions);
    // Recorded last, so a throw while adding widgets does not leave a view recorded that was never
    // fully drawn.
    current_view_ = view;
}

void Controller::launch_tool(const views::Button& button) {
    // Empty means success; an unset launcher and a throwing one both end up as a reason here.
    std::optional<std::string> failure;
    try {
        failure = launcher_ ? launcher_(button.launch) : std::optional<std::string>("no launcher");
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure) return;
    print_problem("Cannot open " + button.launch.target + ": " + *failure);
    show_hint(button.text, *failure);
}

void Controller::print_warning(const std::string& line) const {
    write_warning(views::one_line(line));
}

void Controller::print_problem(const std::string& line) const {
    write_problem(views::one_line(line));
}

void Controller::write_warning(const std::string& line) const {
    std::printf("%s\n", line.c_str());
    // Flushed at once, since standard output may be buffered when it goes to a pipe or file.
    std::fflush(stdout);
}

void Controller::write_problem(const std::string& line) const {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace shell
