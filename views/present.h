// How a view reaches a person: the one step between a row of the view table and the windows,
// the clipboard and the report.
#pragma once

#include <string_view>

#include "machine_access.h"
#include "model.h"
#include "view_table.h"

namespace views {

// The view of `entry`: its cards composed from `sources` and its action row; or, when
// `failure` is given (there are no facts to compose from) or composing throws, one red card
// under the view's title with the reason, and no buttons. Every text comes as display_text
// makes it, so no control sequence from a provider's string reaches a window, the clipboard
// or a terminal. Never throws.
View present(const ViewEntry& entry, const MachineAccess& sources, std::string_view failure = {});

}  // namespace views
