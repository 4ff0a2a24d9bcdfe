#include "views_text.h"

#include "utf8_text.h"
#include "views/present.h"

namespace report {

std::string views_text(const std::vector<const views::ViewEntry*>& chosen,
                       const views::MachineAccess& sources) {
    std::string text;
    const bool headed = chosen.size() > 1;
    for (const views::ViewEntry* view : chosen) {
        if (!text.empty()) text += '\n';
        if (headed) text += "=== " + std::string(view->title) + " ===\n";
        text += valid_utf8(views::view_text(views::present(*view, sources)));
        text += '\n';
    }
    return text;
}

}  // namespace report
