// The program's main window: a fixed sidebar with the logo, the menu and a caption, and a
// scrollable content area that shows one view at a time as a stack of cards.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/shell.h"
#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "views/model.h"
#include "views/sources.h"
#include "views/view_table.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

class TovaroUltimateTool : public QMainWindow {
  public:
    using Launcher = std::function<std::optional<std::string>(const views::Launch&)>;

    // The live machine.
    TovaroUltimateTool();
    // Given sources (tests, benchmarks). `connections.w` may be unset: the views then say so.
    TovaroUltimateTool(sysinfo::Connections connections, std::unique_ptr<sysinfo::OsFacts> os);
    ~TovaroUltimateTool() override;

    // The four views. Each empties the content area and builds its view from fresh queries.
    void show_dashboard();
    void show_network();
    void show_diagnostic();
    void show_drivers();

    // Content primitives. An empty content or status counts as absent.
    void create_card(const QString& title, const QString& content = {}, const QString& status = {});
    void clear_view();

    // What the action-row buttons call; tests put a fake in.
    void set_launcher(Launcher launcher) { launcher_ = std::move(launcher); }
    // The view on screen, as data: the copy commands use it.
    const views::View& current_view() const { return current_view_; }
    // Copies the whole view as plain text to the clipboard.
    void copy_all() const;

    QString FONT_MAIN;
    std::unique_ptr<sysinfo::Connection> w;
    std::unique_ptr<sysinfo::Connection> w_root;
    std::unique_ptr<sysinfo::Connection> w_storage;
    QFrame* sidebar = nullptr;
    QLabel* logo = nullptr;
    QLabel* lbl_copyright = nullptr;
    QScrollArea* main_container = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The start-up sequence; `open` gives the three connections.
    void build(const std::function<sysinfo::Connections()>& open);

    void register_program_font();
    void create_logo(QVBoxLayout* sidebar_layout);
    void create_menu_button(const std::string& icon, const std::string& title,
                            std::function<void()> command);
    void create_action_row(const views::ActionRow& row);
    QPushButton* create_action_button(const views::Button& data, QWidget* parent);
    void show_view(const views::ViewEntry& entry);
    void render(const views::View& view);
    void launch_tool(const views::Button& button);
    void show_hint(const QString& button_text, const QString& reason);

    QFont font_of(int pixel_size, bool bold = false, bool with_emoji = false) const;
    views::Sources sources() const;

    std::unique_ptr<sysinfo::OsFacts> os_;
    std::string connection_error_;  // why `w` could not be opened, if it could not
    QVBoxLayout* sidebar_layout_ = nullptr;
    QWidget* content_ = nullptr;    // the widget inside main_container
    QVBoxLayout* stack_ = nullptr;  // cards and action rows, then a closing stretch
    QLabel* hint_ = nullptr;        // transient notice over the content area
    QTimer* hint_timer_ = nullptr;
    std::unordered_map<QObject*, std::function<void()>> label_commands_;  // by menu entry
    views::View current_view_;
    Launcher launcher_;
};
