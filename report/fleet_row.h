// One machine's row of the fleet table, in the views' own words: each cell is taken from the
// text the views show for that machine ("Total RAM: 16 GB" gives "16 GB"), so the table says
// what the window and the report say, "N/A" included.
#pragma once

#include <string>

#include "fleet_columns.h"
#include "fleet_folder.h"
#include "fleet_recording.h"

namespace report {

// The cells of a machine whose views could be shown; host and status are the caller's.
void fill_row_from_views(FleetRow& row, const MachineViews& views);

// "2026-12-18T21:04:17Z" as "2026-12-18 21:04 UTC"; anything else as it is (a display text).
std::string readable_utc(const std::string& iso);

// A machine of the folder: its row and, when asked for and a recording could be read, its
// views (for the HTML page). Only one machine's recording is held at a time: it is read,
// shown and let go here. Never throws but for lack of memory; a file that cannot be used
// becomes the row's status.
struct FleetMachine {
    FleetRow row;
    std::optional<MachineViews> views;
};
FleetMachine read_fleet_machine(const FleetEntry& entry, bool with_views);

}  // namespace report
