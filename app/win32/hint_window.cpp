/*
 * Shows a short text over the bottom of the content area and hides it again by a timer. show()
 * stores the text before it calls place(), which measures that stored text to find the window's
 * size, and paint() wraps the same text inside the padding.
 */
#include "hint_window.h"

#include "app/shell.h"
#include "painter.h"

namespace win32 {

namespace {

constexpr UINT_PTR HIDE_TIMER = 1;

}  // namespace

HintWindow::HintWindow(HWND parent, const Look& look) : look_(look) {
    create({.class_name = CLASS_NAME, .style = WS_CHILD | WS_CLIPSIBLINGS, .parent = parent});
}

void HintWindow::show(const std::wstring& text, const shell::Rect& content_area) {
    text_ = text;
    set_text(text);
    place(content_area);
    // Position and size were just set by place(), so this only raises and shows the window,
    // without taking activation from the one in use.
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    invalidate();
    // Screen readers announce an alert as it comes.
    NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd(), OBJID_CLIENT, CHILDID_SELF);
    // Setting a timer with the same id replaces the running one, so a second hint gets its full
    // time.
    SetTimer(hwnd(), HIDE_TIMER, shell::HINT_SHOWN_MS, nullptr);
}

void HintWindow::place(const shell::Rect& content_area) {
    if (!hwnd()) return;
    const int width = shell::hint_text_width(content_area, look_.scale);
    const shell::Size text = look_.fonts->measure_wrapped(TextKind::Hint, text_, width);
    const shell::Rect r = shell::hint_rect(content_area, text, look_.scale);
    // Moves and sizes only: a hidden hint stays hidden.
    SetWindowPos(hwnd(), HWND_TOP, r.x, r.y, r.width, r.height, SWP_NOACTIVATE);
}

void HintWindow::paint(Painter& p, const shell::Rect&) {
    const shell::Rect box = client_box();
    p.fill(box, shell::HINT_BG);
    const shell::Size pad = shell::hint_padding(look_.scale);
    p.wrapped(look_.fonts->font(TextKind::Hint), TEXT_WHITE,
              {pad.width, pad.height, box.width - 2 * pad.width, box.height - 2 * pad.height},
              text_);
}

LRESULT HintWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_NCHITTEST:
            // Mouse input goes on to the window underneath.
            return HTTRANSPARENT;
        case WM_TIMER:
            if (wparam == HIDE_TIMER) {
                // A window timer repeats until it is killed.
                KillTimer(hwnd(), HIDE_TIMER);
                ShowWindow(hwnd(), SW_HIDE);
                return 0;
            }
            break;
    }
    return PaintedWindow::handle(message, wparam, lparam);
}

}  // namespace win32
