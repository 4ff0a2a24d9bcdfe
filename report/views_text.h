// The views the report prints, as text.
#pragma once

#include <string>
#include <vector>

#include "views/machine_access.h"
#include "views/view_table.h"

namespace report {

// The chosen views (rows of the view table), each presented as the windows present it. A
// single view is its copied text alone, so it equals what the window copies; several are each
// headed by "=== Title ===" and separated by an empty line. The text ends with one line feed
// and is valid UTF-8 (each text presented is display_text).
std::string views_text(const std::vector<const views::ViewEntry*>& chosen,
                       const views::MachineAccess& sources);

}  // namespace report
