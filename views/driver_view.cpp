// The driver view: every signed driver once, sorted, in one card under the view's title; its
// two Settings buttons.

#include <string>
#include <vector>

#include "buttons.h"
#include "driver_rules.h"
#include "text.h"
#include "view_support.h"
#include "view_table.h"
#include "views.h"

namespace views {

namespace {

// Distinct "• name vversion" lines in code-point order.
std::string driver_lines(sysinfo::Connection* w) {
    const SharedDrivers drivers = shared_signed_drivers(
        detail::connection(w, sysinfo::NAMESPACE_DEFAULT)
            .instances("Win32_PnPSignedDriver", {"DeviceName", "DriverVersion"}));
    if (drivers->empty()) return "No drivers detected.";
    // One text made at its size, no line copied on the way: the list can be as long as its
    // recording.
    std::size_t size = 0;
    for (const auto& driver : *drivers) size += 1 + BULLET.size() + driver.line().size();
    std::string lines;
    lines.reserve(size - 1);
    for (const auto& driver : *drivers) {
        if (!lines.empty()) lines += '\n';
        lines += BULLET;
        lines += driver.line();
    }
    return lines;
}

Card driver_card(sysinfo::Connection* w) {
    const std::string title(DRIVER_VIEW.title);
    try {
        return Card{title, driver_lines(w), ""};
    } catch (const std::exception& e) {
        return Card{title, std::string("The driver list could not be read: ") + e.what(), "ERROR"};
    }
}

}  // namespace

ActionRow driver_actions() {
    return ActionRow{5,
                     {Button{button_texts().drivers_left, Side::Left,
                             Launch{Launch::Kind::SettingsPage, "ms-settings:appsfeatures"}},
                      Button{button_texts().drivers_right, Side::Right,
                             Launch{Launch::Kind::SettingsPage, "ms-settings:windowsupdate"}}}};
}

std::vector<Card> driver_view(const MachineAccess& sources) {
    // Moved in: a list in braces would copy the card, as long as its recording.
    std::vector<Card> cards;
    cards.push_back(driver_card(sources.w));
    return cards;
}

}  // namespace views
