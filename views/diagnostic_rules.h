// The battery's condition from its charge, for the diagnostic view and the report's summary.
#pragma once

#include <cstdint>
#include <string_view>

namespace views {

// The battery's card: the last of the checklist.
inline constexpr std::string_view BATTERY_CARD_TITLE = "9. Battery";

// "HEALTHY" above 75 percent, "WEAR" otherwise. 100 - charge < 25, written without the
// subtraction so no value can overflow.
constexpr std::string_view battery_condition(std::uint64_t charge_percent) {
    return charge_percent > 75 ? "HEALTHY" : "WEAR";
}

}  // namespace views
