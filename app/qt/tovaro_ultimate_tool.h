// The program's main window: a fixed sidebar with the logo, the menu and a caption, and a
// scrollable content area that shows one view at a time as a stack of cards. The start-up
// sequence, the connections and what a view or a button does are the shared controller's
// (app/controller.h); this class holds the Qt widgets. Its parts: sidebar.cpp,
// content_area.cpp, card.*, action_row.*, launch_hint.*, surfaces.* (painting), fonts.*,
// plain_label.*; window_events.cpp answers input, paint and drop events.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/controller.h"
#include "app/shell.h"
#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "views/model.h"

class QFrame;
class QGridLayout;
class QLabel;
class QScrollArea;
class QDragEnterEvent;
class QDropEvent;
class QVBoxLayout;

namespace qt_window {

class LaunchHint;

class TovaroUltimateTool : public QMainWindow, public shell::Controller {
  public:
    // The live machine.
    TovaroUltimateTool();
    // Given sources (tests, benchmarks). `connections.w` may be unset: the views then say so.
    TovaroUltimateTool(sysinfo::NamespaceConnections connections,
                       std::unique_ptr<sysinfo::OsFacts> os);
    // Any source: its facts, its title, with or without action rows.
    explicit TovaroUltimateTool(shell::Source source);
    ~TovaroUltimateTool() override;

    // Content primitives. An empty content or status counts as absent.
    void create_card(const QString& title, const QString& content = {}, const QString& status = {});
    void clear_view() override;

    // Copies the whole view as plain text to the clipboard.
    void copy_all() const;

    QString FONT_MAIN;
    QFrame* sidebar = nullptr;
    QLabel* logo = nullptr;
    QLabel* lbl_copyright = nullptr;
    QScrollArea* main_container = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A recording (a report's JSON) dropped onto the window replaces the machine shown.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The start-up steps, called by the controller in order.
    void create_window() override;
    void set_title(const std::string& title) override;
    std::optional<std::string> add_program_font() override;
    void use_font(const std::string& family) override;
    void create_sidebar() override;
    std::optional<std::string> create_logo() override;
    void create_menu_button(const std::string& icon, const std::string& title,
                            std::function<void()> command) override;
    void create_caption() override;
    void create_content_area() override;

    void add_card(const views::Card& card) override;
    void create_action_row(const views::ActionRow& row) override;
    void add_to_stack(QWidget* part, int margin_x, int margin_y);
    void show_hint(const std::string& button_text, const std::string& reason) override;
    void show_notice(const std::string& text) override;

    QFont font_of(shell::TextKind kind, bool with_emoji = false) const;

    QGridLayout* grid_ = nullptr;
    QVBoxLayout* sidebar_layout_ = nullptr;
    QWidget* content_ = nullptr;    // the widget inside main_container
    QVBoxLayout* stack_ = nullptr;  // cards and action rows, then a closing stretch
    LaunchHint* hint_ = nullptr;    // transient notice over the content area
    std::unordered_map<QObject*, std::function<void()>> label_commands_;  // by menu entry
};

}  // namespace qt_window
