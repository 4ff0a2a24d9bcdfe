// HTML pages of the report: one self-contained dark page in the window's colours, readable
// without a network or a script (the page allows neither: its Content-Security-Policy lets
// in its own inline style and nothing else). Every text goes in escaped, so no recorded value
// can become an element, an attribute or a script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fleet_recording.h"
#include "views/machine_access.h"
#include "views/model.h"
#include "views/view_table.h"

namespace report {

// & < > " ' as character references; everything else as it is.
std::string html_escape(std::string_view text);

// From <!DOCTYPE html> to the opening <main>, titled `title`.
std::string html_page_start(std::string_view title);
// The closing </main> to the end.
std::string html_page_end();

// One view: its title (the menu entry's) and its cards, as the window shows them (green
// titles, the status word green or red by the window's rule, the content as it is laid out).
std::string view_html(std::string_view title, const views::View& view);

// The four views of a machine, in menu order.
std::string machine_views_html(const MachineViews& machine);

// The page of one machine: its title ("tovaro Hardware & Driver information — HOST, when")
// and the chosen views composed from its sources, without their buttons.
std::string machine_page(std::string_view title, const std::vector<const views::ViewEntry*>& chosen,
                         const views::MachineAccess& sources);

}  // namespace report
