/*
 * Builds a view of one ERROR card without buttons; an empty reason becomes "Unknown error".
 */
#include "views.h"

namespace views {

View error_view(const std::string& title, const std::string& reason) {
    View view;
    view.cards.push_back(
        Card{title, reason.empty() ? std::string("Unknown error") : reason, "ERROR"});
    return view;
}

}  // namespace views
