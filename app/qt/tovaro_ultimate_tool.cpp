// The main window's own steps; its parts are built in sidebar.cpp, content_area.cpp, card.cpp,
// action_row.cpp and launch_hint.cpp, its events answered in window_events.cpp.
#include "tovaro_ultimate_tool.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QScrollArea>
#include <QTimer>

#include "action_row.h"
#include "app/launch.h"
#include "card.h"
#include "font_registration.h"
#include "fonts.h"
#include "launch_hint.h"
#include "plain_label.h"
#include "resource_path.h"
#include "views/view_table.h"

namespace qt_window {

using namespace shell;

TovaroUltimateTool::TovaroUltimateTool() : TovaroUltimateTool(shell::live_source()) {}

TovaroUltimateTool::TovaroUltimateTool(sysinfo::NamespaceConnections connections,
                                       std::unique_ptr<sysinfo::OsFacts> os)
    : TovaroUltimateTool(shell::given_source(std::move(connections), std::move(os))) {}

TovaroUltimateTool::TovaroUltimateTool(shell::Source source) : Controller(std::move(source)) {
    set_launcher(shell::launch);
    start();
}

TovaroUltimateTool::~TovaroUltimateTool() = default;

void TovaroUltimateTool::create_window() {
    setWindowTitle(qs(window_title()));
    resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    setMinimumSize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    fill(this, BG_DARK);
    setAcceptDrops(true);
}

void TovaroUltimateTool::set_title(const std::string& title) { setWindowTitle(qs(title)); }

std::optional<std::string> TovaroUltimateTool::add_program_font() {
    if (auto failure = register_font(resource_path(FONT_FILE))) return failure->toStdString();
    return std::nullopt;
}

void TovaroUltimateTool::use_font(const std::string& family) {
    FONT_MAIN = qs(family);
    // Also the window's font, which its widgets inherit: buttons and the content area measure
    // themselves with their font even without text, and the system's default font would be a
    // second font to load before the first frame.
    setFont(font_of(TextKind::CardContent));
}

QFont TovaroUltimateTool::font_of(TextKind kind, bool with_emoji) const {
    return qt_window::font_of(FONT_MAIN, kind, with_emoji);
}

void TovaroUltimateTool::create_card(const QString& title, const QString& content,
                                     const QString& status) {
    const views::Card data{title.toStdString(), content.toStdString(), status.toStdString()};
    // 8 px above and below, 5 px left and right: two cards stand 16 px apart.
    add_to_stack(build_card(data, FONT_MAIN, content_, this, [this] { copy_all(); }), CARD_MARGIN_X,
                 CARD_MARGIN_Y);
}

void TovaroUltimateTool::add_card(const views::Card& card) {
    create_card(qs(card.title), qs(card.content), qs(card.status));
}

void TovaroUltimateTool::create_action_row(const views::ActionRow& row) {
    QFrame* frame = build_action_row(row, FONT_MAIN, content_, this,
                                     [this](const views::Button& button) { launch_tool(button); });
    add_to_stack(frame, row.margin_x, ACTION_ROW_MARGIN_Y);
}

void TovaroUltimateTool::copy_all() const {
    QGuiApplication::clipboard()->setText(qs(views::view_text(current_view())));
}

void TovaroUltimateTool::show_hint(const std::string& button_text, const std::string& reason) {
    hint_->show_failure(button_text, reason, main_container->geometry());
}

void TovaroUltimateTool::show_notice(const std::string& text) {
    // Once the window is shown and laid out: at start-up it is not yet.
    QTimer::singleShot(0, this,
                       [this, text] { hint_->show_notice(text, main_container->geometry()); });
}

}  // namespace qt_window
