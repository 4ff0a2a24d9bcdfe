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
    std::vector<std::string> lines;
    lines.reserve(drivers->size());
    for (const auto& driver : *drivers) lines.push_back(std::string(BULLET) + driver.line);
    return join(lines, "\n");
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

std::vector<Card> driver_view(const MachineAccess& sources) { return {driver_card(sources.w)}; }

}  // namespace views
