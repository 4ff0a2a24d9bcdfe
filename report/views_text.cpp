#include "views_text.h"

#include "views/present.h"

namespace report {

std::string views_text(const std::vector<const views::ViewEntry*>& chosen,
                       const views::MachineAccess& sources) {
    std::string text;
    const bool headed = chosen.size() > 1;
    for (const views::ViewEntry* view : chosen) {
        // Presented texts are display_text, so valid UTF-8 already.
        const views::View shown = views::present(*view, sources);
        const std::string head = headed ? "=== " + std::string(view->title) + " ===\n" : "";
        // Room made before the view is appended: a long view then a line feed would double it.
        text.reserve(text.size() + 1 + head.size() + views::view_text_size(shown) + 1);
        if (!text.empty()) text += '\n';
        text += head;
        views::append_view_text(text, shown);
        text += '\n';
    }
    return text;
}

}  // namespace report
