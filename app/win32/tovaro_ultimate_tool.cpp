#include "tovaro_ultimate_tool.h"

#include <shellapi.h>

#include <exception>

#include "app/button_text.h"
#include "app/launch.h"
#include "app/layout.h"
#include "app/recorded_source.h"
#include "app/shell.h"
#include "clipboard.h"
#include "dark_appearance.h"
#include "dpi.h"
#include "font_registration.h"
#include "painter.h"
#include "resource_path.h"
#include "views/view_table.h"
#include "wide_text.h"

namespace win32 {

namespace {

using namespace shell;

// WS_CLIPCHILDREN keeps the background fill in paint() from drawing over the child parts. Both
// styles also go into the size calculations, which must assume the same frame the window is
// created with.
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD WINDOW_EX_STYLE = 0;

}  // namespace

TovaroUltimateTool::TovaroUltimateTool() : TovaroUltimateTool(shell::live_source()) {}

TovaroUltimateTool::TovaroUltimateTool(sysinfo::NamespaceConnections connections,
                                       std::unique_ptr<sysinfo::OsFacts> os)
    : TovaroUltimateTool(shell::given_source(std::move(connections), std::move(os))) {}

TovaroUltimateTool::TovaroUltimateTool(shell::Source source) : Controller(std::move(source)) {
    set_launcher(shell::launch);
    start();
}

// menu_ needs no reset here: it is declared after look_, so the language destroys it first. The
// main window itself goes last, in the base class.
TovaroUltimateTool::~TovaroUltimateTool() {
    // The parts draw with look_: they go first, children before their parents.
    hint_.reset();
    main_container.reset();
    lbl_copyright.reset();
    logo.reset();
    sidebar.reset();
}

void TovaroUltimateTool::create_window() {
    // The size for the screen the window is most likely to open on; corrected below when the
    // system places it on a monitor of another scale.
    const int dpi = win32::system_dpi();
    auto outer_size = [](int at_dpi) {
        const double scale = static_cast<double>(at_dpi) / win32::BASE_DPI;
        return win32::window_size_for_client(
            {shell::scaled(WINDOW_WIDTH, scale), shell::scaled(WINDOW_HEIGHT, scale)}, WINDOW_STYLE,
            WINDOW_EX_STYLE, at_dpi);
    };
    const SIZE size = outer_size(dpi);
    create({.class_name = CLASS_NAME,
            .text = wide(window_title()),
            .style = WINDOW_STYLE,
            .ex_style = WINDOW_EX_STYLE,
            .x = CW_USEDEFAULT,
            .y = CW_USEDEFAULT,
            .width = size.cx,
            .height = size.cy});
    apply_dark_frame(hwnd());
    DragAcceptFiles(hwnd(), TRUE);  // a recording dropped onto the window
    const int actual = win32::dpi_of(hwnd());
    if (actual != dpi) {
        const SIZE corrected = outer_size(actual);
        SetWindowPos(hwnd(), nullptr, 0, 0, corrected.cx, corrected.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TovaroUltimateTool::set_title(const std::string& title) { set_text(wide(title)); }

std::optional<std::string> TovaroUltimateTool::add_program_font() {
    return register_font(resource_path(FONT_FILE));
}

// Needs the window, whose DPI sets the scale, and must run before the logo, caption, menu entries
// and content area are created, since those steps dereference look_.
void TovaroUltimateTool::use_font(const std::string& family) {
    FONT_MAIN = wide(family);
    look_ = std::make_unique<Look>(FONT_MAIN, dpi_of(hwnd()));
    menu_ = std::make_unique<ContextMenu>(*look_);
}

void TovaroUltimateTool::create_sidebar() {
    // The grid: arrange() gives the sidebar a fixed width and the content area the rest.
    sidebar = std::make_unique<Sidebar>(hwnd());
}

// Returns nothing when the picture was loaded, otherwise the reason it was not. In both cases the
// logo window exists, so arrange() can count on it.
std::optional<std::string> TovaroUltimateTool::create_logo() {
    std::string error;
    logo = std::make_unique<LogoWindow>(sidebar->hwnd(), *look_, resource_path(LOGO_FILE), &error);
    if (logo->is_picture()) return std::nullopt;
    return error;
}

void TovaroUltimateTool::create_caption() {
    // At the bottom of the sidebar.
    lbl_copyright = std::make_unique<TextLabel>(sidebar->hwnd(), *look_, wide(CAPTION_TEXT),
                                                TextKind::Caption, CAPTION_GREY, SIDEBAR_BG);
}

void TovaroUltimateTool::create_content_area() {
    main_container = std::make_unique<ContentArea>(hwnd(), *look_);
    hint_ = std::make_unique<HintWindow>(hwnd(), *look_);
    // The content area is the last part arrange() insists on, so this is the first call that can
    // place everything, including menu entries added earlier.
    arrange();
}

void TovaroUltimateTool::create_menu_button(const std::string& icon, const std::string& title,
                                            std::function<void()> command) {
    // The sidebar owns the entry from here on. Nothing is laid out yet: the entry gets its
    // rectangle at the next arrange().
    sidebar->add_entry(std::make_unique<win32::MenuEntry>(sidebar->hwnd(), *look_, wide(icon),
                                                          wide(title), std::move(command)));
}

void TovaroUltimateTool::arrange() {
    // WM_SIZE comes while the window is being created, before its parts exist.
    if (!hwnd() || !sidebar || !logo || !lbl_copyright || !main_container) return;
    RECT client;
    GetClientRect(hwnd(), &client);
    const auto& entries = sidebar->entries();
    const shell::ShellLayout out = shell::shell_layout({{client.right, client.bottom},
                                                        look_->scale,
                                                        logo->size(),
                                                        lbl_copyright->size(),
                                                        static_cast<int>(entries.size())});
    sidebar->move(out.sidebar);
    logo->move(out.logo);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->move(out.menu[i]);
    lbl_copyright->move(out.caption);
    main_container->move(out.content);
    content_rect_ = out.content;
    if (hint_ && hint_->shown()) hint_->place(out.content);
}

void TovaroUltimateTool::change_dpi(int dpi, const RECT* suggested) {
    // Taken before set_dpi() overwrites the old value: going from 96 to 144 DPI gives 1.5.
    const double ratio = static_cast<double>(dpi) / look_->dpi;
    look_->set_dpi(dpi);
    // Comes before any layout, because arrange() reads the logo's size.
    if (logo) logo->rescale();
    if (suggested)
        SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos brings on a WM_SIZE, and so a layout, only if the size really changes. This
    // call covers the other cases, and it gives the content area its new rectangle before
    // remeasure().
    arrange();
    if (main_container) main_container->remeasure(ratio);
    // The children are included because a part whose rectangle stayed the same must still be
    // redrawn at the new scale.
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TovaroUltimateTool::clear_view() {
    main_container->clear();
    view_cleared();
}

void TovaroUltimateTool::create_card(const std::string& title, const std::string& content,
                                     const std::string& status) {
    // The callback holds a bare `this`. That holds up because the destructor resets
    // main_container, and the cards with it, while this object is still whole.
    main_container->add_card(
        views::Card{title, content, status},
        [this](const views::Card& card, POINT at) { show_card_menu(card, at); });
}

void TovaroUltimateTool::create_action_row(const views::ActionRow& row) {
    main_container->add_action_row(row,
                                   [this](const views::Button& button) { launch_tool(button); });
}

// Goes through create_card() so that cards from the controller get the same context menu as cards
// made directly.
void TovaroUltimateTool::add_card(const views::Card& card) {
    create_card(card.title, card.content, card.status);
}

// Does nothing until the content area exists, as does end_update().
void TovaroUltimateTool::begin_update() {
    if (main_container) main_container->begin_update();
}

void TovaroUltimateTool::end_update() {
    if (main_container) main_container->end_update();
}

void TovaroUltimateTool::copy_all() const {
    if (!win32::copy_to_clipboard(hwnd(), views::view_text(current_view())))
        print_problem("Cannot copy: the clipboard is not available");
}

void TovaroUltimateTool::show_card_menu(const views::Card& card, POINT screen) {
    switch (menu_->choose(hwnd(), screen)) {
        case win32::MenuChoice::Copy:
            if (!win32::copy_to_clipboard(hwnd(), views::card_text(card)))
                print_problem("Cannot copy: the clipboard is not available");
            break;
        case win32::MenuChoice::CopyAll:
            copy_all();
            break;
        case win32::MenuChoice::None:
            break;
    }
}

void TovaroUltimateTool::show_hint(const std::string& button_text, const std::string& reason) {
    // GDI draws no colour emoji: the notice names the button by its words.
    show_notice(HINT_OPEN_FAILED + split_button_text(button_text).label + HINT_REASON_SEPARATOR +
                reason);
}

void TovaroUltimateTool::show_notice(const std::string& text) {
    hint_->show(wide(text), content_rect_);
}

// Builds the Tab order afresh each time, because the buttons change with the view: menu entries,
// content area, buttons. With 3 entries and 2 buttons the indexes run from 0 to 5, and the content
// area is 3.
void TovaroUltimateTool::move_focus(bool backwards) {
    std::vector<HWND> order;
    for (const auto& entry : sidebar->entries()) order.push_back(entry->hwnd());
    order.push_back(main_container->hwnd());  // scrolls with the keys once it has the focus
    for (HWND button : main_container->buttons()) order.push_back(button);
    if (order.empty()) return;
    // The content area holds the focus without a mark at start and after a click: the first
    // Tab from there goes to the first menu entry, as if nothing had the focus.
    const HWND focus =
        GetFocus() == main_container->hwnd() && !content_ring_ ? nullptr : GetFocus();
    // Used when nothing in the list has the focus: Tab starts at the first stop, Shift+Tab at the
    // last.
    std::size_t next = backwards ? order.size() - 1 : 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == focus) {
            // Wraps at both ends. With 6 stops, Tab from 5 gives 6 % 6 = 0 and Shift+Tab from 0
            // gives 5 % 6 = 5. Adding the size before subtracting keeps the unsigned index from
            // going below zero.
            next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
            break;
        }
    }
    SetFocus(order[next]);
    // The content area's ring is the keyboard's mark: only a Tab puts it on.
    const bool ring = order[next] == main_container->hwnd();
    // The ring is drawn by the main window's paint(), so a change of the flag needs a repaint
    // here. The focus has already moved, which matters because paint() checks it.
    if (ring != content_ring_) {
        content_ring_ = ring;
        invalidate();
    }
    if (!ring) main_container->reveal(order[next]);
}

bool TovaroUltimateTool::translate(const MSG& message) {
    if (!hwnd() || !main_container || (message.hwnd != hwnd() && !IsChild(hwnd(), message.hwnd)))
        return false;
    try {
        switch (message.message) {
            case WM_KEYDOWN: {
                const bool control = GetKeyState(VK_CONTROL) < 0;
                const bool alt = GetKeyState(VK_MENU) < 0;
                if (message.wParam == VK_TAB && !control && !alt) {
                    move_focus(GetKeyState(VK_SHIFT) < 0);
                    return true;
                }
                if (message.wParam == 'C' && control && !alt) {
                    copy_all();
                    return true;
                }
                if (!control && !alt && main_container->scroll_key(message.wParam)) return true;
                return false;
            }
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
                // A click is the mouse's: it leaves no keyboard mark on the content area.
                if (content_ring_) {
                    content_ring_ = false;
                    invalidate();
                }
                return false;
            case WM_MOUSEWHEEL:
            case WM_MOUSEHWHEEL:
                // Wheel messages go to the focused window, often a button: the content area
                // scrolls whatever holds the focus.
                if (message.hwnd != main_container->hwnd()) {
                    SendMessageW(main_container->hwnd(), message.message, message.wParam,
                                 message.lParam);
                    return true;
                }
                return false;
        }
    } catch (const std::exception& error) {
        print_problem(std::string("Unexpected failure in the window: ") + error.what());
        return true;
    }
    return false;
}

void TovaroUltimateTool::paint(Painter& p, const shell::Rect& area) {
    p.fill(area, BG_DARK);
    if (!content_ring_ || !main_container || GetFocus() != main_container->hwnd()) return;
    // In the margin around the content area, clear of it: nothing inside moves.
    const shell::Rect& r = content_rect_;
    const int out = look_->px(FOCUS_RING_WIDTH + CONTENT_FOCUS_RING_GAP);
    p.outline_rounded({r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out},
                      look_->px(CONTENT_RADIUS) + out, look_->px(FOCUS_RING_WIDTH), FOCUS_MARK);
}

LRESULT TovaroUltimateTool::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SIZE:
            // Minimized, the client area is 0 x 0: nothing to lay out, and the view keeps its
            // scroll position for the restore.
            if (wparam != SIZE_MINIMIZED) arrange();
            return 0;
        case WM_GETMINMAXINFO: {
            const double scale =
                look_ ? look_->scale : win32::dpi_of(hwnd()) / double(win32::BASE_DPI);
            const SIZE least = win32::window_size_for_client(
                {shell::scaled(MIN_WINDOW_WIDTH, scale), shell::scaled(MIN_WINDOW_HEIGHT, scale)},
                WINDOW_STYLE, WINDOW_EX_STYLE, look_ ? look_->dpi : win32::dpi_of(hwnd()));
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize = {least.cx, least.cy};
            return 0;
        }
        case WM_DPICHANGED: {
            if (look_) change_dpi(HIWORD(wparam), reinterpret_cast<const RECT*>(lparam));
            return 0;
        }
        case WM_ACTIVATE:
            // The focus comes back where it was when the window is activated again.
            if (LOWORD(wparam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(hwnd(), focus)) last_focus_ = focus;
            }
            break;
        case WM_SETFOCUS: {
            HWND target = last_focus_ && IsWindow(last_focus_) && IsChild(hwnd(), last_focus_)
                              ? last_focus_
                          : main_container ? main_container->hwnd()
                                           : nullptr;
            if (target) SetFocus(target);
            return 0;
        }
        case WM_DROPFILES: {
            const auto drop = reinterpret_cast<HDROP>(wparam);
            std::wstring file;
            if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
                file.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
                file.resize(DragQueryFileW(drop, 0, file.data(), static_cast<UINT>(file.size())));
            }
            DragFinish(drop);
            if (!file.empty()) open_source(shell::recorded_source(utf8(file)));
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return PaintedWindow::handle(message, wparam, lparam);
}

}  // namespace win32
