// The diagnostic view: eight fixed checklist items and the battery's condition; its button
// opens the graphics diagnostic tool (the DirectX Diagnostic Tool on Windows).

#include <array>
#include <string>

#include "buttons.h"
#include "diagnostic_rules.h"
#include "text.h"
#include "view_support.h"
#include "views.h"

namespace views {

namespace {

constexpr std::array<const char*, 8> FIXED_ITEMS = {
    "Processor",           "Memory",     "Hard drive", "System board",
    "GPU video component", "I/O device", "Fan",        "Temperature"};

// "[ HEALTHY ]" above 75 percent, "[ WEAR ]" otherwise, "[ N/A ]" without a battery or charge.
std::string battery_status(sysinfo::Connection* w) {
    try {
        const auto batteries = detail::connection(w, sysinfo::NAMESPACE_DEFAULT)
                                   .instances("Win32_Battery", {"EstimatedChargeRemaining"});
        if (batteries.empty()) return "[ N/A ]";  // a desktop's: no exception for the usual case
        const auto& battery = sysinfo::first(batteries, "Win32_Battery");
        const auto charge = whole_number(battery.get("EstimatedChargeRemaining"));
        if (!charge) throw sysinfo::WmiError("Win32_Battery has no usable charge");
        return "[ " + std::string(battery_condition(*charge)) + " ]";
    } catch (const std::exception&) {
        return "[ N/A ]";
    }
}

}  // namespace

ActionRow diagnostic_actions() {
    return ActionRow{5,
                     {Button{button_texts().diagnostic, Side::Right,
                             Launch{Launch::Kind::Program, "dxdiag.exe"}}}};
}

std::vector<Card> diagnostic_view(const MachineAccess& sources) {
    std::vector<Card> cards;
    for (std::size_t i = 0; i < FIXED_ITEMS.size(); ++i)
        cards.push_back(Card{std::to_string(i + 1) + ". " + FIXED_ITEMS[i], "", "[ OK ]"});
    cards.push_back(Card{std::string(BATTERY_CARD_TITLE), "", battery_status(sources.w)});
    return cards;
}

}  // namespace views
