// The four views, composed as data from the system-information sources. Every call reads
// afresh. A view applies its own guards; what it cannot guard becomes "N/A" in place of the
// fact, and a view with nothing left to show becomes one red card with the reason.
#pragma once

#include <string>

#include "model.h"
#include "sources.h"

namespace views {

View hardware_view(const Sources& sources);    // "Hardware Information"
View network_view(const Sources& sources);     // "Network Information"
View diagnostic_view(const Sources& sources);  // "Diagnostic"
View driver_view(const Sources& sources);      // "Driver Information"

// The buttons each view shows below its cards (the network view has none).
ActionRow hardware_actions();
ActionRow diagnostic_actions();
ActionRow driver_actions();

// The diagonal of the first monitor that reports a physical size: "15.3 inch", or "N/A".
std::string get_display_size(sysinfo::Connection* w_root);

// The single red card that stands for a view that could not be built at all.
View error_view(const std::string& title, const std::string& reason);

}  // namespace views
