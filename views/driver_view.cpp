// "Driver Information": every signed driver once, sorted, then the two Settings buttons.

#include <string>
#include <vector>

#include "buttons.h"
#include "driver_rules.h"
#include "text.h"
#include "view_support.h"
#include "views.h"

namespace views {

namespace {

constexpr const char* TITLE = "Driver Information";

// Distinct "• name vversion" lines in code-point order.
std::string driver_lines(sysinfo::Connection* w) {
    // A failed connection or query is not handled here: the exception passes to driver_card, which
    // puts its reason on the card.
    const auto drivers =
        signed_drivers(detail::connection(w, sysinfo::NAMESPACE_DEFAULT)
                           .instances("Win32_PnPSignedDriver", {"DeviceName", "DriverVersion"}));
    // A query that succeeds without a usable row is no error: the card shows this sentence and
    // keeps an empty status.
    if (drivers.empty()) return "No drivers detected.";
    std::vector<std::string> lines;
    lines.reserve(drivers.size());
    for (const auto& driver : drivers) lines.push_back(std::string(BULLET) + driver.line);
    return join(lines, "\n");
}

// Catching here, and not only in guarded_view, keeps the rest of the view: driver_view still adds
// the buttons below an ERROR card, so the Settings pages can be opened when the list cannot be
// read.
Card driver_card(sysinfo::Connection* w) {
    try {
        return Card{TITLE, driver_lines(w), ""};
    } catch (const std::exception& e) {
        return Card{TITLE, std::string("The driver list could not be read: ") + e.what(), "ERROR"};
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

View driver_view(const Sources& sources) {
    return detail::guarded_view(TITLE, [&] {
        View view;
        view.cards.push_back(driver_card(sources.w));
        view.actions = driver_actions();
        return view;
    });
}

}  // namespace views
