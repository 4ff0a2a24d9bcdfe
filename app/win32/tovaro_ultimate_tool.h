// The program's main window on Windows: a fixed sidebar with the logo, the menu and a caption,
// and a scrollable content area that shows one view at a time as a stack of cards. The
// start-up sequence, the connections and what a view or a button does are the shared
// controller's (app/controller.h); this class holds the Win32 parts.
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
#include "painted_window.h"
#include "sidebar.h"
#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "text_label.h"
#include "views/model.h"

namespace win32 {

class TovaroUltimateTool : public PaintedWindow, public shell::Controller {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroUltimateTool";

    // The live machine.
    TovaroUltimateTool();
    // Given sources (tests, benchmarks). `connections.w` may be unset: the views then say so.
    TovaroUltimateTool(sysinfo::NamespaceConnections connections,
                       std::unique_ptr<sysinfo::OsFacts> os);
    // Any source: its facts, its title, with or without action rows.
    explicit TovaroUltimateTool(shell::Source source);
    ~TovaroUltimateTool() override;

    // Content primitives. An empty content or status counts as absent.
    void create_card(const std::string& title, const std::string& content = {},
                     const std::string& status = {});
    void clear_view() override;

    // Copies the whole view as plain text to the clipboard.
    void copy_all() const;

    // For the message loop, before a message is dispatched: Tab between the menu entries,
    // the content area and the buttons, Ctrl+C, the scroll keys, and the mouse wheel from
    // whichever child has the focus to the content area. True when the message was used up.
    bool translate(const MSG& message);

  private:
    // Declared before the parts, which draw with it: it outlives them however the window ends.
    std::unique_ptr<Look> look_;

  public:
    std::wstring FONT_MAIN;
    std::unique_ptr<Sidebar> sidebar;
    std::unique_ptr<LogoWindow> logo;
    std::unique_ptr<TextLabel> lbl_copyright;
    std::unique_ptr<ContentArea> main_container;

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    void paint(Painter& p, const shell::Rect& area) override;
    // The name is the title as it is: the system's default object drops the "&" of
    // "Hardware & Driver" as a mnemonic mark.
    long accessible_role() const override { return ROLE_SYSTEM_CLIENT; }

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
    void show_hint(const std::string& button_text, const std::string& reason) override;
    void show_notice(const std::string& text) override;
    void begin_update() override;
    void end_update() override;
    void show_card_menu(const views::Card& card, POINT screen);

    // Every rectangle of the shell from the layout step.
    void arrange();
    void change_dpi(int dpi, const RECT* suggested);
    void move_focus(bool backwards);

    shell::Rect content_rect_;  // where arrange() put the content area
    std::unique_ptr<HintWindow> hint_;
    std::unique_ptr<ContextMenu> menu_;
    HWND last_focus_ = nullptr;
    bool content_ring_ = false;  // the content area was reached by Tab
};

}  // namespace win32
