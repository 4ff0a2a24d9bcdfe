/*
 * Shows a small popup menu at a point and waits for the user's choice. choose() opens the window
 * and runs its own message loop until close() clears open_, then returns choice_. The menu never
 * takes activation or focus: mouse messages reach it through the capture, and key presses are
 * picked out of the loop before they are dispatched. Losing the capture or the foreground
 * therefore closes it with MenuChoice::None. The item windows only draw; hit testing, highlighting
 * and choosing happen in the menu.
 */
#include "context_menu.h"

#include <algorithm>

#include "app/palette.h"
#include "app/shell.h"
#include "painter.h"
#include "wide_text.h"

namespace win32 {

namespace {

using namespace shell;

constexpr Colour MENU_BG = BUTTON_FILL;

struct Item {
    const char* label;
    MenuChoice choice;
};
// The order is that on screen. open() fills items_ and item_rects_ from it, so an index from
// item_at() or in highlighted_ also fits this table.
const Item ITEMS[] = {{CARD_MENU_COPY, MenuChoice::Copy},
                      {CARD_MENU_COPY_ALL, MenuChoice::CopyAll}};

}  // namespace

// One item: draws its label and, when highlighted, the rounded highlight.
class MenuItemWindow : public PaintedWindow {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroMenuItem";

    MenuItemWindow(HWND menu, const Look& look, const std::wstring& label)
        : look_(look), label_(label) {
        create({.class_name = CLASS_NAME,
                .text = label_,
                .style = WS_CHILD | WS_VISIBLE,
                .parent = menu});
    }
    void set_highlighted(bool on) {
        // highlight() runs on every mouse move over the menu; without this test the items would be
        // repainted each time.
        if (on == highlighted_) return;
        highlighted_ = on;
        invalidate();
    }

  protected:
    void paint(Painter& p, const shell::Rect&) override {
        const shell::Rect box = client_box();
        p.fill(box, MENU_BG);
        if (highlighted_) p.fill_rounded(box, look_.px(CARD_MENU_ITEM_RADIUS), CARD_MENU_HIGHLIGHT);
        const int height = look_.fonts->line_height(TextKind::Button);
        p.text(look_.fonts->font(TextKind::Button), TEXT_WHITE, look_.px(CARD_MENU_ITEM_PADDING_X),
               (box.height - height) / 2, label_);
    }

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_NCHITTEST:
                return HTTRANSPARENT;  // the menu itself takes every click
        }
        return PaintedWindow::handle(message, wparam, lparam);
    }

    long accessible_role() const override { return ROLE_SYSTEM_MENUITEM; }

  private:
    const Look& look_;
    std::wstring label_;
    bool highlighted_ = false;
};

ContextMenu::ContextMenu(const Look& look) : look_(look) {}

// Defined here, where MenuItemWindow is a complete type. The items are child windows of the menu
// and go before it.
ContextMenu::~ContextMenu() { items_.clear(); }

void ContextMenu::open(HWND owner, POINT screen) {
    if (!hwnd())
        create({.class_name = CLASS_NAME,
                .text = L"Card menu",
                .style = WS_POPUP | WS_CLIPCHILDREN,
                .ex_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                .parent = owner});
    // The menu window is reused from one opening to the next, but the items are built anew, so
    // their sizes follow the current scale and fonts.
    items_.clear();
    item_rects_.clear();
    const int border = look_.px(CARD_MENU_BORDER_WIDTH);
    const int pad = look_.px(CARD_MENU_PADDING);
    int width = look_.px(CARD_MENU_ITEM_MIN_WIDTH);
    for (const auto& item : ITEMS)
        width = std::max(width, look_.fonts->measure(TextKind::Button, wide(item.label)).width +
                                    2 * look_.px(CARD_MENU_ITEM_PADDING_X));
    const int item_height =
        look_.fonts->line_height(TextKind::Button) + 2 * look_.px(CARD_MENU_ITEM_PADDING_Y);
    // With a border of 1, padding of 4 and two items 30 high, y runs from 5 to 65 and the outer
    // height becomes 70.
    int y = border + pad;
    for (const auto& item : ITEMS) {
        items_.push_back(std::make_unique<MenuItemWindow>(hwnd(), look_, wide(item.label)));
        item_rects_.push_back({border + pad, y, width, item_height});
        items_.back()->move(item_rects_.back());
        y += item_height;
    }
    const int outer_width = width + 2 * (border + pad);
    const int outer_height = y + pad + border;

    // Inside the monitor's work area: to the left of or above the point when it would leave it.
    MONITORINFO monitor{};
    // GetMonitorInfoW needs the size set beforehand.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    int x = screen.x, top = screen.y;
    // With the work area ending at 1920, a menu 160 wide asked for at 1900 opens at 1740. The
    // maximum keeps its left edge on the monitor even if it doesn't fit there either.
    if (x + outer_width > work.right) x = std::max<int>(work.left, screen.x - outer_width);
    if (top + outer_height > work.bottom) top = std::max<int>(work.top, screen.y - outer_height);

    highlighted_ = -1;
    choice_ = MenuChoice::None;
    open_ = true;
    SetWindowPos(hwnd(), HWND_TOPMOST, x, top, outer_width, outer_height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(hwnd());
    // Brings in presses outside the menu too, which handle() takes as a wish to close it.
    SetCapture(hwnd());
}

void ContextMenu::close(MenuChoice choice) {
    if (!open_) return;
    choice_ = choice;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, whose
    // handler would otherwise call close() again and replace the choice with None.
    open_ = false;
    if (GetCapture() == hwnd()) ReleaseCapture();
    ShowWindow(hwnd(), SW_HIDE);
}

MenuChoice ContextMenu::choose(HWND owner, POINT screen) {
    open(owner, screen);
    const HWND root = GetAncestor(owner, GA_ROOT);
    MSG message;
    while (open_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The quit message was taken out of the queue here, so it is posted again with its
            // exit code.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));  // for the main loop
            close(MenuChoice::None);
            break;
        }
        switch (message.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                // Keys are read whatever window they are meant for, since the focus stays behind
                // the menu. key() returns false for one that should dismiss it.
                if (!key(message.wParam)) close(MenuChoice::None);
                continue;
            case WM_KEYUP:
            case WM_SYSKEYUP:
            case WM_CHAR:
            case WM_SYSCHAR:
            case WM_MOUSEWHEEL:
                continue;  // the menu has them; nothing behind it reacts
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // The window went while the menu was open (closed from the taskbar, say).
        if (!hwnd() || !IsWindow(root)) {
            // Set directly, not through close(), which would work on a window that may be gone.
            open_ = false;
            choice_ = MenuChoice::None;
            break;
        }
        // Another program came to the front, or something took the mouse away.
        if (open_ && (GetCapture() != hwnd() || GetForegroundWindow() != root))
            close(MenuChoice::None);
    }
    // The items go only after the loop, so closing from within a message handler destroys no child
    // window.
    items_.clear();
    return choice_;
}

void ContextMenu::highlight(int index) {
    // An index of -1 matches no item and clears the highlight.
    highlighted_ = index;
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->set_highlighted(static_cast<int>(i) == index);
}

int ContextMenu::item_at(POINT client) const {
    for (std::size_t i = 0; i < item_rects_.size(); ++i)
        if (item_rects_[i].contains(client.x, client.y)) return static_cast<int>(i);
    // The border, the padding and points outside the menu.
    return -1;
}

bool ContextMenu::key(WPARAM key) {
    const int count = static_cast<int>(items_.size());
    switch (key) {
        case VK_DOWN:
            // Both directions wrap. With two items, Down from 1 gives 2 % 2 = 0 and Up from 0
            // gives (0 + 1) % 2 = 1; with none highlighted, Down starts at the first and Up at the
            // last.
            highlight(highlighted_ < 0 ? 0 : (highlighted_ + 1) % count);
            return true;
        case VK_UP:
            highlight(highlighted_ < 0 ? count - 1 : (highlighted_ + count - 1) % count);
            return true;
        case VK_RETURN:
        case VK_SPACE:
            if (highlighted_ >= 0) close(ITEMS[highlighted_].choice);
            // With nothing highlighted the answer is false, so Enter or Space dismisses the menu
            // without a choice.
            return highlighted_ >= 0;
        case VK_SHIFT:
        case VK_CONTROL:
            return true;
    }
    return false;  // Escape, Alt, Tab and the rest close the menu
}

void ContextMenu::paint(Painter& p, const shell::Rect&) {
    const shell::Rect box = client_box();
    const int border = look_.px(CARD_MENU_BORDER_WIDTH);
    // The border is what remains of this fill around the smaller one that follows.
    p.fill(box, CARD_MENU_BORDER);
    p.fill({border, border, box.width - 2 * border, box.height - 2 * border}, MENU_BG);
}

LRESULT ContextMenu::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_MOUSEACTIVATE:
            // A click must not activate the menu: choose() closes it once the owner's root is no
            // longer the foreground window.
            return MA_NOACTIVATE;
        case WM_MOUSEMOVE:
            highlight(item_at(message_point(lparam)));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            const POINT at = message_point(lparam);
            // A press inside does nothing yet; the choice is made on release.
            if (!client_box().contains(at.x, at.y)) close(MenuChoice::None);
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            const int index = item_at(message_point(lparam));
            // A release beside the items leaves the menu open.
            if (index >= 0) close(ITEMS[index].choice);
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Another window took the capture, so outside clicks would no longer arrive here.
            if (open_ && reinterpret_cast<HWND>(lparam) != hwnd()) close(MenuChoice::None);
            return 0;
    }
    return PaintedWindow::handle(message, wparam, lparam);
}

}  // namespace win32
