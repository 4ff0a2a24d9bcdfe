// The program's main window on Windows: a fixed sidebar with the logo, the menu and a caption,
// and a scrollable content area that shows one view at a time as a stack of cards.
//
// Window classes, for tests and accessibility tools (each child's window text in brackets):
//   TovaroUltimateTool  the main window [shell::WINDOW_TITLE], client 1150 x 1000 at 96 DPI
//   TovaroSidebar       the sidebar
//   TovaroLogo          the logo ["tovaro"], picture or text
//   TovaroMenuEntry     a menu entry [its title, e.g. "Hardware Information"]
//   TovaroLabel         the sidebar caption [its two lines]
//   TovaroContent       the content area (main_container)
//   TovaroCard          a card [title, status and content, one per line]
//   TovaroActionButton  an action-row button [its whole text, e.g. "💻 Windows info"]
//   TovaroHint          the notice when a tool cannot be opened [the notice]
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/controller.h"
#include "content_area.h"
#include "context_menu.h"
#include "hint_window.h"
#include "logo_window.h"
#include "look.h"
#include "sidebar.h"
#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "text_label.h"
#include "views/model.h"
#include "views/sources.h"
#include "views/view_table.h"
#include "window.h"

class TovaroUltimateTool : public win32::Window {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroUltimateTool";
    using Launcher = std::function<std::optional<std::string>(const views::Launch&)>;

    // The live machine.
    TovaroUltimateTool();
    // Given sources (tests, benchmarks). `connections.w` may be unset: the views then say so.
    TovaroUltimateTool(sysinfo::Connections connections, std::unique_ptr<sysinfo::OsFacts> os);
    // Any source: its facts, its title, with or without action rows (a recording).
    explicit TovaroUltimateTool(shell::Source source);
    ~TovaroUltimateTool() override;

    // Another machine in place of this one (a recording dropped onto the window): its
    // connections, its title, the hardware view.
    void open_source(shell::Source source);

    // The four views. Each empties the content area and builds its view from fresh queries.
    void show_dashboard();
    void show_network();
    void show_diagnostic();
    void show_drivers();

    // Content primitives. An empty content or status counts as absent.
    void create_card(const std::string& title, const std::string& content = {},
                     const std::string& status = {});
    void clear_view();

    void set_launcher(Launcher launcher) { launcher_ = std::move(launcher); }
    // The view on screen, as data: the copy commands use it.
    const views::View& current_view() const { return current_view_; }
    // Copies the whole view as plain text to the clipboard.
    void copy_all() const;

    // For the message loop, before a message is dispatched: Tab between the menu entries and
    // the buttons, Ctrl+C, the scroll keys, and the mouse wheel from whichever child has the
    // focus to the content area. True when the message was used up.
    bool translate(const MSG& message);

  private:
    // Declared before the parts, which draw with it: it outlives them however the window ends.
    std::unique_ptr<win32::Look> look_;

  public:
    std::wstring FONT_MAIN;
    std::unique_ptr<sysinfo::Connection> w;
    std::unique_ptr<sysinfo::Connection> w_root;
    std::unique_ptr<sysinfo::Connection> w_storage;
    std::unique_ptr<win32::Sidebar> sidebar;
    std::unique_ptr<win32::LogoWindow> logo;
    std::unique_ptr<win32::TextLabel> lbl_copyright;
    std::unique_ptr<win32::ContentArea> main_container;

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    // The name is the title as it is: the system's default object drops the "&" of
    // "Hardware & Driver" as a mnemonic mark.
    long accessible_role() const override { return ROLE_SYSTEM_CLIENT; }

  private:
    // The start-up sequence; `open` gives the three connections.
    void build(const std::function<sysinfo::Connections()>& open);

    void create_window();
    void register_program_font();
    void create_logo();
    void create_menu_button(const std::string& icon, const std::string& title,
                            std::function<void()> command);
    void create_action_row(const views::ActionRow& row);
    void show_view(const views::ViewEntry& entry);
    void render(const views::View& view);
    void launch_tool(const views::Button& button);
    void show_hint(const std::string& text);
    void show_card_menu(const views::Card& card, POINT screen);

    // Every rectangle of the shell from the layout step.
    void arrange();
    void change_dpi(int dpi, const RECT* suggested);
    void move_focus(bool backwards);
    views::Sources sources() const;

    void take_source(shell::Source source);
    sysinfo::Connections open_machine();

    std::unique_ptr<sysinfo::OsFacts> os_;
    std::string connection_error_;  // why `w` could not be opened, if it could not
    shell::Source source_;          // title, action rows, failure; `open` used once
    std::unique_ptr<win32::HintWindow> hint_;
    std::unique_ptr<win32::ContextMenu> menu_;
    views::View current_view_;
    Launcher launcher_;
    HWND last_focus_ = nullptr;
};
