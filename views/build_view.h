// What a window shows for one sidebar entry: the view, or the red card that says why not.
#pragma once

#include <functional>
#include <string>

#include "model.h"
#include "sources.h"

namespace views {

using ViewBuilder = std::function<View(const Sources&)>;

// Both give every text of the view as display_text makes it, so no control sequence from a
// provider's string reaches the window, the clipboard or a terminal.

// build(sources), or error_view(name, ...) when sources.w is unset (naming connection_error)
// or when build throws. Never throws itself, so a failing view cannot take the window down.
View build_view(const std::string& name, const ViewBuilder& build, const Sources& sources,
                const std::string& connection_error);

// build(sources), or error_view(name, reason) when it throws; an unset `w` is left to the
// view itself (the report prints what each view can without it).
View compose_guarded(const std::string& name, const ViewBuilder& build, const Sources& sources);

}  // namespace views
