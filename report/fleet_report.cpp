/*
 * Lists the fleet folder at once and leaves the reading of the machines to a stream that writes
 * the table as text, CSV or HTML. write_fleet picks the path: CSV and HTML by host go out machine
 * by machine, since the entries are already in that order, while text and other orders need all
 * rows first. Sorted HTML goes through a spool file, so that only rows, offsets and sizes stay in
 * memory. Each path gets its rows from read_fleet_machine and sends its output to one
 * OutputWriter.
 */
#include "fleet_report.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>

#include "fleet_folder.h"
#include "fleet_row.h"
#include "fleet_text.h"
#include "html_page.h"
#include "output_file.h"
#include "sysinfo/recorded/recording_file.h"
#include "views/text.h"

namespace report {

namespace {

using Entries = std::vector<FleetEntry>;

// Leaves the table body open: html_machine adds the rows and html_table_end closes it, so the
// three must be written in that order. Folder and headings are escaped here.
std::string html_table_start(const std::string& folder, std::size_t machines) {
    std::string out = html_page_start("tovaro fleet: " + folder);
    out += "<h1>Fleet</h1>\n<p class=\"muted\">" +
           html_escape(std::to_string(machines) + (machines == 1 ? " machine" : " machines") +
                       " in " + folder) +
           "</p>\n";
    out += "<table>\n<thead><tr>";
    for (const auto& column : FLEET_COLUMNS) out += "<th>" + html_escape(column.heading) + "</th>";
    return out + "</tr></thead>\n<tbody>\n";
}

// A machine with views gives two table rows, its cells and then one cell across all columns with
// the views folded away. One without views gives the first row only.
std::string html_machine(const FleetMachine& machine) {
    const FleetRow& row = machine.row;
    std::string out = "<tr class=\"machine\">";
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        // Cell c belongs to FLEET_COLUMNS[c]; only the status cell gets a class, chosen by row.ok
        // and not by its text.
        const bool status = FLEET_COLUMNS[c].column == FleetColumn::Status;
        out += status ? std::string("<td class=\"status ") + (row.ok ? "good" : "bad") + "\">"
                      : std::string("<td>");
        out += html_escape(row.cells[c]) + "</td>";
    }
    out += "</tr>\n";
    if (machine.views) {
        out += "<tr class=\"views\"><td colspan=\"" + std::to_string(FLEET_COLUMNS.size()) +
               "\"><details><summary>The views of " + html_escape(row[FleetColumn::Host]) +
               "</summary>\n" + machine_views_html(*machine.views) + "</details></td></tr>\n";
    }
    return out;
}

std::string html_table_end(std::size_t machines, std::size_t ok) {
    return "</tbody>\n</table>\n<p class=\"muted\">" + html_escape(fleet_count_line(machines, ok)) +
           "</p>\n" + html_page_end();
}

// Rows of every machine, sorted; no views are kept.
std::vector<FleetRow> sorted_rows(const Entries& entries, FleetColumn column,
                                  std::vector<std::size_t>* order = nullptr) {
    std::vector<FleetRow> rows;
    rows.reserve(entries.size());
    for (const auto& entry : entries) rows.push_back(read_fleet_machine(entry, false).row);
    std::vector<std::size_t> index(rows.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
    // Indexes are sorted instead of rows, so the same permutation can be handed back through
    // order. With hosts a, b, c and the sort placing c first, index becomes 2, 0, 1, and
    // entries[2] is the machine of the first row.
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        return fleet_row_before(rows[a], rows[b], column);
    });
    std::vector<FleetRow> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once, so every row is moved from once.
    for (std::size_t i : index) sorted.push_back(std::move(rows[i]));
    if (order) *order = std::move(index);
    return sorted;
}

// Each machine's HTML in another order than the folder's: written once to a spool file as
// the machines are read, then copied out in the table's order, so every recording is still
// read once and memory holds one machine's page at a time. Without a spool file, the rows are
// read first and each machine again in order. Gives the number of rows that are ok.
std::size_t write_sorted_html(const Entries& entries, FleetColumn column, OutputWriter& out) {
    // The row is kept for sorting; offset and size locate the machine's HTML in the spool file.
    struct Spooled {
        FleetRow row;
        long offset = 0;
        std::size_t size = 0;
    };
    std::size_t ok = 0;
    // tmpfile gives a file that is removed when closed, and the deleter closes it on every way
    // out, exceptions included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> spool(std::tmpfile(), &std::fclose);
    if (!spool) {
        std::vector<std::size_t> order;
        sorted_rows(entries, column, &order);
        // Stops once the output has failed, which saves reading machines whose page could not be
        // written.
        for (std::size_t i = 0; i < order.size() && !out.failed(); ++i) {
            const FleetMachine machine = read_fleet_machine(entries[order[i]], true);
            ok += machine.row.ok;
            out.write(html_machine(machine));
        }
        return ok;
    }
    std::vector<Spooled> spooled;
    spooled.reserve(entries.size());
    long offset = 0;
    for (const auto& entry : entries) {
        FleetMachine machine = read_fleet_machine(entry, true);
        const std::string piece = html_machine(machine);
        // fseek takes its offset as a long, so the end of each piece must fit in one. Subtracting
        // from the maximum avoids an overflow in the check itself.
        if (piece.size() > static_cast<std::size_t>(std::numeric_limits<long>::max() - offset))
            throw std::runtime_error("the sorted page is larger than its spool file can hold");
        if (std::fwrite(piece.data(), 1, piece.size(), spool.get()) != piece.size())
            throw std::runtime_error("the spool file for the sorted page cannot be written");
        ok += machine.row.ok;
        // The offset is stored before it advances: pieces of 900 and 1200 bytes get the offsets 0
        // and 900, and the next one 2100.
        spooled.push_back({std::move(machine.row), offset, piece.size()});
        offset += static_cast<long>(piece.size());
    }
    std::stable_sort(spooled.begin(), spooled.end(), [&](const Spooled& a, const Spooled& b) {
        return fleet_row_before(a.row, b.row, column);
    });
    std::string piece;
    for (const auto& machine : spooled) {
        if (out.failed()) break;
        piece.resize(machine.size);
        // The seek is needed even for a piece that happens to come next, because C requires a
        // reposition or flush between writing to a stream and reading from it.
        if (std::fseek(spool.get(), machine.offset, SEEK_SET) != 0 ||
            std::fread(piece.data(), 1, piece.size(), spool.get()) != piece.size())
            throw std::runtime_error("the spool file for the sorted page cannot be read");
        out.write(piece);
    }
    return ok;
}

void write_fleet(const Entries& entries, const Options& options, const std::string& folder,
                 OutputWriter& out) {
    // options.sort must already name a column here, since the entry found is dereferenced
    // directly.
    const FleetColumn column = find_fleet_column(options.sort)->column;
    // The folder's entries are in host order already, so a table by host is written as each
    // machine is read; another order needs every row first.
    const bool by_host = column == FleetColumn::Host;
    if (options.format == "text") {
        // Text needs every row before its first line, because the column widths depend on all of
        // them.
        out.write(fleet_text(sorted_rows(entries, column)));
    } else if (options.format == "csv") {
        out.write(fleet_csv_heading());
        if (by_host) {
            for (const auto& entry : entries)
                out.write(fleet_csv_line(read_fleet_machine(entry, false).row));
        } else {
            for (const auto& row : sorted_rows(entries, column)) out.write(fleet_csv_line(row));
        }
    } else {
        out.write(html_table_start(folder, entries.size()));
        std::size_t ok = 0;
        if (by_host) {
            for (std::size_t i = 0; i < entries.size() && !out.failed(); ++i) {
                const FleetMachine machine = read_fleet_machine(entries[i], true);
                ok += machine.row.ok;
                out.write(html_machine(machine));
            }
        } else {
            ok = write_sorted_html(entries, column, out);
        }
        // The count comes last because ok is known only once the machines have been read.
        out.write(html_table_end(entries.size(), ok));
    }
}

}  // namespace

Outcome fleet_outcome(const Options& options) {
    Outcome outcome;
    const auto folder = sysinfo::recorded::path_of_utf8(options.fleet);
    auto scanned = scan_fleet_folder(folder);
    if (auto* error = std::get_if<std::string>(&scanned)) {
        outcome.status = EXIT_USAGE;
        outcome.err = "tovaro-report: " + views::one_line(options.fleet) +
                      ": the folder cannot be listed: " + views::one_line(*error) + "\n";
        return outcome;
    }
    // The list is shared and the options and folder name are copied into the stream, so it can run
    // after this function has returned.
    auto entries = std::make_shared<const Entries>(std::move(std::get<Entries>(scanned)));
    const std::string shown = views::display_text(views::one_line(options.fleet));
    outcome.stream = [entries, options, shown](OutputWriter& out) {
        write_fleet(*entries, options, shown, out);
    };
    return outcome;
}

}  // namespace report
