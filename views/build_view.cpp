#include "build_view.h"

#include "shown_sources.h"
#include "sysinfo/failure.h"
#include "sysinfo/read_scope.h"
#include "text.h"
#include "views.h"

namespace views {
namespace {

// Every text of the view as it may be shown and copied (see display_text): with ShownSources,
// which keeps each value to one line, the one place between the providers' strings and the
// windows, the clipboard and the report.
View displayable(View view) {
    for (auto& card : view.cards)
        for (std::string* text : {&card.title, &card.content, &card.status})
            *text = display_text(*text);
    if (view.actions)
        for (auto& button : view.actions->buttons) button.text = display_text(button.text);
    return view;
}

}  // namespace

View build_view(const std::string& name, const ViewBuilder& build, const Sources& sources,
                const std::string& connection_error) {
    if (!sources.w)
        return displayable(error_view(
            name, "The system information service could not be opened: " + connection_error));
    return compose_guarded(name, build, sources);
}

View compose_guarded(const std::string& name, const ViewBuilder& build, const Sources& sources) {
    try {
        // The classes of one view share what they read of the machine; the next view, or the
        // next click on this one, reads afresh.
        const sysinfo::ReadScope reads;
        const ShownSources shown(sources);
        return displayable(build(shown.sources()));
    } catch (...) {
        return displayable(error_view(name, sysinfo::failure_reason()));
    }
}

}  // namespace views
