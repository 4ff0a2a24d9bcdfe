// The four views the report prints, by the names the command line knows them by, in menu
// order: the rows of the view table, so the report and the window cannot name a view apart.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "views/model.h"
#include "views/sources.h"
#include "views/view_table.h"

namespace report {

// id: the --view name ("hardware"); title: the menu entry's title, the report's header.
using ReportView = views::ViewEntry;

// hardware, network, diagnostic, drivers.
std::span<const ReportView> report_views();

// The view called `name`, or nullptr.
const ReportView* find_view(std::string_view name);

// One view composed from the sources, guarded as the window guards it: a failure that escapes
// the view's own guards becomes the view's single error card.
views::View compose(const ReportView& view, const views::Sources& sources);

// The chosen views as text. A single view is its copied text alone, so it equals what the
// window copies; several are each headed by "=== Title ===" and separated by an empty line.
// The text ends with one line feed and is valid UTF-8 (see valid_utf8).
std::string views_text(const std::vector<const ReportView*>& chosen, const views::Sources& sources);

}  // namespace report
