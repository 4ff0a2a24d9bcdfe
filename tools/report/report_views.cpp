#include "report_views.h"

#include <array>

#include "app/shell.h"
#include "utf8_text.h"
#include "views/build_view.h"
#include "views/views.h"

namespace report {

std::span<const ReportView> report_views() {
    static const std::array<ReportView, 4> table = {{
        {"hardware", shell::MENU_HARDWARE.title, views::hardware_view},
        {"network", shell::MENU_NETWORK.title, views::network_view},
        {"diagnostic", shell::MENU_DIAGNOSTIC.title, views::diagnostic_view},
        {"drivers", shell::MENU_DRIVERS.title, views::driver_view},
    }};
    return table;
}

const ReportView* find_view(std::string_view name) {
    for (const auto& view : report_views())
        if (view.name == name) return &view;
    return nullptr;
}

views::View compose(const ReportView& view, const views::Sources& sources) {
    return views::compose_guarded(std::string(view.title), view.compose, sources);
}

std::string views_text(const std::vector<const ReportView*>& chosen,
                       const views::Sources& sources) {
    std::string text;
    const bool headed = chosen.size() > 1;
    for (const ReportView* view : chosen) {
        if (!text.empty()) text += '\n';
        if (headed) text += "=== " + std::string(view->title) + " ===\n";
        text += valid_utf8(views::view_text(compose(*view, sources)));
        text += '\n';
    }
    return text;
}

}  // namespace report
