/*
 * Joins the view table to the report: lookup and composing are passed on to the views code, and
 * views_text turns the chosen views into one text.
 */
#include "report_views.h"

#include "utf8_text.h"
#include "views/build_view.h"

namespace report {

std::span<const ReportView> report_views() { return views::VIEW_TABLE; }

const ReportView* find_view(std::string_view name) { return views::find_view(name); }

views::View compose(const ReportView& view, const views::Sources& sources) {
    return views::compose_guarded(std::string(view.title), view.compose, sources);
}

std::string views_text(const std::vector<const ReportView*>& chosen,
                       const views::Sources& sources) {
    std::string text;
    const bool headed = chosen.size() > 1;
    for (const ReportView* view : chosen) {
        // The previous view already ended its line, so this second line feed makes the empty line
        // between views.
        if (!text.empty()) text += '\n';
        if (headed) text += "=== " + std::string(view->title) + " ===\n";
        text += valid_utf8(views::view_text(compose(*view, sources)));
        text += '\n';
    }
    return text;
}

}  // namespace report
