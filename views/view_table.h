// The four views in menu order, each one row that holds everything the view is: what the
// sidebar lists and the windows show, what the report prints, and what the tests walk.
// Nothing else lists them, and each title is written here alone.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "machine_access.h"
#include "model.h"
#include "views.h"

namespace views {

struct ViewEntry {
    std::string_view id;     // the report's --view name: "hardware"
    std::string_view icon;   // the menu entry's emoji
    std::string_view title;  // the menu entry's title, the report's header, the error card's
    std::vector<Card> (*compose)(const MachineAccess&);  // the cards, read afresh on each call
    ActionRow (*actions)();  // the buttons below the cards; nullptr: none
};

inline constexpr std::array<ViewEntry, 4> VIEW_TABLE{{
    {"hardware", "\xF0\x9F\x8F\xA0", "Hardware Information", hardware_view,  // 🏠
     hardware_actions},
    {"network", "\xF0\x9F\x8C\x90", "Network Information", network_view, nullptr},  // 🌐
    {"diagnostic", "\xF0\x9F\x94\x8D", "Diagnostic", diagnostic_view,               // 🔍
     diagnostic_actions},
    // U+1F6E0 and the variation selector U+FE0F: 🛠️
    {"drivers", "\xF0\x9F\x9B\xA0\xEF\xB8\x8F", "Driver Information", driver_view, driver_actions},
}};

inline constexpr const ViewEntry& HARDWARE_VIEW = VIEW_TABLE[0];
inline constexpr const ViewEntry& NETWORK_VIEW = VIEW_TABLE[1];
inline constexpr const ViewEntry& DIAGNOSTIC_VIEW = VIEW_TABLE[2];
inline constexpr const ViewEntry& DRIVER_VIEW = VIEW_TABLE[3];

// The view whose id is `id`, or nullptr.
const ViewEntry* find_view(std::string_view id);

}  // namespace views
