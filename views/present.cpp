#include "present.h"

#include <exception>
#include <string>

#include "shown_access.h"
#include "sysinfo/read_scope.h"
#include "text.h"

namespace views {

namespace {

// A text as it may be shown and copied (see display_text), copied only where that changes it:
// a driver list can be as long as its recording.
void make_displayable(std::string& text) {
    if (needs_display_text(text)) text = display_text(text);
}

// Every text of the view as it may be shown and copied.
View displayable(View view) {
    for (auto& card : view.cards)
        for (std::string* text : {&card.title, &card.content, &card.status})
            make_displayable(*text);
    if (view.actions)
        for (auto& button : view.actions->buttons) make_displayable(button.text);
    return view;
}

View composed(const ViewEntry& entry, const MachineAccess& sources) {
    // The classes of one view share what they read of the machine; the next view, or the
    // next click on this one, reads afresh.
    const sysinfo::ReadScope reads;
    // Each value one line of the view (display_value) on its way in.
    const ShownAccess shown(sources);
    View view{entry.compose(shown.access()), std::nullopt};
    if (entry.actions) view.actions = entry.actions();
    return view;
}

// The view's one red card.
View error_card(const ViewEntry& entry, std::string_view reason) {
    return View{
        {Card{std::string(entry.title),
              reason.empty() ? std::string("Unknown error") : std::string(reason), "ERROR"}},
        std::nullopt};
}

}  // namespace

View present(const ViewEntry& entry, const MachineAccess& sources, std::string_view failure) {
    try {
        if (!failure.empty()) return displayable(error_card(entry, failure));
        try {
            return displayable(composed(entry, sources));
        } catch (const std::exception& error) {
            return displayable(error_card(entry, error.what()));
        } catch (...) {
            return displayable(error_card(entry, {}));
        }
    } catch (...) {
        return View{};  // out of memory even for the red card
    }
}

}  // namespace views
