// The fleet table as text, CSV and HTML rows. Every cell is a display text already
// (fleet_columns.h); each format adds only its own safe form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fleet_columns.h"

namespace report {

// Columns a terminal gives a text (east Asian wide characters take two, combining marks
// none), for aligning a table; every other code point one.
std::size_t display_width(std::string_view utf8);

// The table aligned in columns two blanks apart, under a heading and a rule, a cell wider
// than CELL_WIDTH cut with "…", then a line counting the machines.
inline constexpr std::size_t CELL_WIDTH = 60;
std::string fleet_text(const std::vector<FleetRow>& rows);

// RFC 4180: the heading line first, lines ended by CR LF, a field quoted where it holds a
// comma, a quote or a line break; a cell that a spreadsheet would take as a formula
// (= + - @, tab, CR at its start) gets a leading apostrophe. The UTF-8 byte order mark that
// spreadsheets need to read UTF-8 comes first, in the heading's piece.
std::string fleet_csv_heading();
std::string fleet_csv_line(const FleetRow& row);

// "12 machines, 8 ok".
std::string fleet_count_line(std::size_t machines, std::size_t ok);

}  // namespace report
