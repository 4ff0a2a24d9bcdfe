// The cards of the four views, composed as data from the system-information sources. Every
// call reads afresh. A view applies its own guards: what it cannot read becomes "N/A" in place
// of the fact. What escapes them is the caller's to guard: views::present (present.h) turns it
// into the view's one red card, and is how the windows and the report show a view.
#pragma once

#include <string>
#include <vector>

#include "machine_access.h"
#include "model.h"

namespace views {

std::vector<Card> hardware_view(const MachineAccess& sources);
std::vector<Card> network_view(const MachineAccess& sources);
std::vector<Card> diagnostic_view(const MachineAccess& sources);
std::vector<Card> driver_view(const MachineAccess& sources);

// The buttons each view shows below its cards (the network view has none).
ActionRow hardware_actions();
ActionRow diagnostic_actions();
ActionRow driver_actions();

// The diagonal of the first monitor that reports a physical size: "15.3 inch", or "N/A".
std::string get_display_size(sysinfo::Connection* w_root);

}  // namespace views
