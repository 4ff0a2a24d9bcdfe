/*
 * Builds one machine's row, and its views on request, from the files that the folder scan found
 * for it. read_fleet_machine first asks the collection's note or ad-hoc result whether the run
 * failed, then loads a recording, replays it into views and cuts the cells out of their text. The
 * fill functions find cards by title and lines by label, so a change of wording in the views must
 * be followed here. Each early return leaves a status that explains the row, with ok still false.
 */
#include "fleet_row.h"

#include <string_view>
#include <vector>

#include "fleet_collection.h"
#include "views/diagnostic_rules.h"
#include "views/text.h"
#include "views/view_table.h"

namespace report {

namespace {

// A limit of 1 MiB for the status note.
constexpr std::uint64_t MAX_NOTE_BYTES = std::uint64_t{1} << 20;
// An ad-hoc result holds the recording twice (stdout and stdout_lines), each escaped again.
constexpr std::uint64_t MAX_ADHOC_BYTES = std::uint64_t{200} << 20;

// content_of returns a reference, so its empty result needs an object that outlives the call.
const std::string NO_CONTENT;

// The content of the view's card titled `title`; empty without one.
const std::string& content_of(const views::View& view, std::string_view title) {
    for (const auto& card : view.cards)
        if (card.title == title) return card.content;
    return NO_CONTENT;
}

// Unlike content_of, this tells a missing card (nullptr) from one with empty content.
const views::Card* card_titled(const views::View& view, std::string_view title) {
    for (const auto& card : view.cards)
        if (card.title == title) return &card;
    return nullptr;
}

// The results point into text, which must outlive them. Empty lines are kept, since section stops
// at one: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty line.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// What follows "Label: " on the first line that starts with it; "N/A" without such a line.
std::string labelled(const std::vector<std::string_view>& lines, std::string_view label) {
    // The label must open the line and includes its colon and space, so "CPU: " does not match
    // "Total CPU: 8".
    for (auto line : lines)
        if (line.starts_with(label)) return views::trim_space(line.substr(label.size()));
    return std::string(views::NOT_AVAILABLE);
}

// The lines of a section ("GRAPHICS (GPU)", its separator, then lines up to an empty one),
// bullets taken off, joined by "; ".
std::string section(const std::vector<std::string_view>& lines, std::string_view heading) {
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != heading) ++i;
    if (i == lines.size()) return std::string(views::NOT_AVAILABLE);
    // This may step past the end when the heading is among the last lines; the loop's bound then
    // leaves the list empty.
    i += 2;  // the heading and its separator
    std::vector<std::string> items;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        std::string_view line = lines[i];
        // Only a bullet at the very start is taken off; lines without one are kept as items too.
        if (line.starts_with(views::BULLET)) line.remove_prefix(views::BULLET.size());
        items.push_back(views::trim_space(line));
    }
    return views::join(items, "; ");
}

// A text that must stay on one line of a table cell: tabs and line feeds become spaces.
std::string one_cell(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\t') c = ' ';
    return text;
}

void fill_hardware(FleetRow& row, const views::View& view) {
    const auto lines = lines_of(content_of(view, "HARDWARE INFORMATION"));
    row[FleetColumn::Model] = labelled(lines, "Product: ");
    row[FleetColumn::Serial] = labelled(lines, "S/N: ");
    row[FleetColumn::Cpu] = labelled(lines, "CPU: ");
    row[FleetColumn::Ram] = labelled(lines, "Total RAM: ");
    row[FleetColumn::Graphics] = section(lines, "GRAPHICS (GPU)");
    row[FleetColumn::Disks] = section(lines, "STORAGE (PHYSICAL DISK)");
    // Each half falls back on its own, so a known size without a resolution ends in ", N/A", and a
    // missing card gives "N/A, N/A".
    row[FleetColumn::Screen] =
        labelled(lines, "Screen Size: ") + ", " + labelled(lines, "Resolution: ");
    const auto os_lines = lines_of(content_of(view, "OPERATING SYSTEM"));
    row[FleetColumn::Os] =
        labelled(os_lines, "OS Name: ") + ", build " + labelled(os_lines, "Build: ");
}

void fill_network(FleetRow& row, const views::View& view) {
    row[FleetColumn::Ipv4] =
        labelled(lines_of(content_of(view, "Network Summary")), "Primary IP: ");
}

// "[ HEALTHY ]" gives "HEALTHY".
void fill_battery(FleetRow& row, const views::View& view) {
    const views::Card* battery = card_titled(view, views::BATTERY_CARD_TITLE);
    std::string_view status = battery ? std::string_view(battery->status) : views::NOT_AVAILABLE;
    if (status.starts_with("[ ") && status.ends_with(" ]"))
        status = status.substr(2, status.size() - 4);
    row[FleetColumn::Battery] = std::string(status);
}

// The number of "• name vversion" lines; "N/A" when the list could not be read.
void fill_drivers(FleetRow& row, const views::View& view) {
    const views::Card* drivers = card_titled(view, views::DRIVER_VIEW.title);
    // A driver card with a status counts as a list that was not read. An empty list without one
    // gives "0", so the two cases stay apart.
    if (!drivers || !drivers->status.empty()) {
        row[FleetColumn::Drivers] = std::string(views::NOT_AVAILABLE);
        return;
    }
    std::size_t count = 0;
    for (auto line : lines_of(drivers->content))
        if (line.starts_with(views::BULLET)) ++count;
    row[FleetColumn::Drivers] = std::to_string(count);
}

// Another schema is reported with the side that has to be updated: the recorded machine when its
// schema is older, this one when it is newer. The loader's message is used only when no schema was
// given.
std::string refusal_status(const FleetRecording& loaded) {
    const std::string message = views::display_text(views::one_line(loaded.refusal));
    if (loaded.other_schema) {
        const std::int64_t schema = *loaded.other_schema;
        if (loaded.older_schema)
            return "older schema " + std::to_string(schema) +
                   ": update tovaro-report on that machine";
        return "newer schema " + std::to_string(schema) + ": update tovaro-report here";
    }
    return "not a recording: " + message;
}

}  // namespace

// The views must come in menu order: hardware, network, battery, drivers.
void fill_row_from_views(FleetRow& row, const MachineViews& machine) {
    fill_hardware(row, machine[0]);
    fill_network(row, machine[1]);
    fill_battery(row, machine[2]);
    fill_drivers(row, machine[3]);
    // Starts at 2 because cells 0 and 1 are host and status, which read_fleet_machine sets itself.
    for (std::size_t i = 2; i < row.cells.size(); ++i) row.cells[i] = one_cell(row.cells[i]);
}

std::string readable_utc(const std::string& iso) {
    // Checks only the length and two fixed characters, at 10 and 19. Characters 11 to 15 are the
    // hours and minutes; the seconds are dropped, not rounded.
    if (iso.size() == 20 && iso[10] == 'T' && iso[19] == 'Z')
        return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
    return one_cell(views::display_text(iso));
}

FleetMachine read_fleet_machine(const FleetEntry& entry, bool with_views) {
    FleetMachine out;
    FleetRow& row = out.row;
    row[FleetColumn::Host] = one_cell(views::display_text(entry.host));

    // What the collection says happened: the playbook's note, else an ad-hoc result.
    std::optional<Collection> collection;
    std::string note_problem;
    // The note comes first, and the ad-hoc result is read only when no note could be used.
    // note_problem keeps the first trouble met, and it reaches the status only if there is no
    // recording to load either.
    if (entry.status) {
        const FileBytes note = read_bounded_file(*entry.status, MAX_NOTE_BYTES);
        std::string error = note.error;
        if (error.empty()) collection = parse_status_note(note.bytes, error);
        if (!collection) note_problem = "the status note " + error;
    }
    if (!collection && entry.tree) {
        const FileBytes result = read_bounded_file(*entry.tree, MAX_ADHOC_BYTES);
        std::string error = result.error;
        if (error.empty()) collection = parse_adhoc_result(result.bytes, error);
        if (!collection && note_problem.empty()) note_problem = "the ad-hoc result " + error;
    }
    if (collection) {
        // A failure told by the collection ends the row even if a recording file exists, so its
        // cells are not filled from that file.
        if (std::string failure = collection_failure(*collection); !failure.empty()) {
            row[FleetColumn::Status] = failure;
            return out;
        }
    }

    FleetRecording loaded;
    // The machine's own recording file wins over output held in the ad-hoc result. If that file is
    // refused, the other is not tried.
    if (entry.recording)
        loaded = load_fleet_recording(*entry.recording);
    else if (collection && collection->output)
        loaded = parse_fleet_recording(*collection->output);
    else {
        row[FleetColumn::Status] =
            note_problem.empty() ? "no recording" : "no recording; " + note_problem;
        return out;
    }
    if (!loaded.recording) {
        row[FleetColumn::Status] = refusal_status(loaded);
        return out;
    }
    MachineViews machine = recorded_views(loaded.recording);
    fill_row_from_views(row, machine);
    // Moved only after the cells have been taken from it.
    if (with_views) out.views = std::move(machine);
    row[FleetColumn::Taken] = readable_utc(loaded.recording->taken.when);
    // The collection's exit result marks the row incomplete even when the recording itself shows
    // its main parts as opened.
    const bool exit_one = collection && collection->result == Collection::Result::Exit;
    if (exit_one || recorded_incomplete(*loaded.recording)) {
        auto failure = first_failure(*loaded.recording);
        // The recording's first failure is preferred, then the collected error output. With
        // neither, the status is plain "incomplete", and the cells filled above stay.
        std::string reason = failure ? *failure : collection ? collection->stderr_text : "";
        row[FleetColumn::Status] =
            reason.empty()
                ? "incomplete"
                : "incomplete: " + one_cell(views::display_text(views::one_line(reason)));
    } else {
        row[FleetColumn::Status] = "ok";
        row.ok = true;
    }
    return out;
}

}  // namespace report
