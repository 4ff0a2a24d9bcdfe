/*
 * A child window that fills its own background and sends the keyboard focus, whether given by the
 * system or asked for with a left click, up to its parent.
 */
#include "viewport_window.h"

#include "app/palette.h"
#include "painter.h"

namespace win32 {

ViewportWindow::ViewportWindow(HWND content) {
    create({.class_name = CLASS_NAME,
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
            .ex_style = WS_EX_CONTROLPARENT,
            .parent = content});
}

void ViewportWindow::paint(Painter& p, const shell::Rect& area) { p.fill(area, BG_DARK); }

LRESULT ViewportWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SETFOCUS:
            SetFocus(GetParent(hwnd()));
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(GetParent(hwnd()));
            return 0;
    }
    // A message not answered above still needs the base class for its painting and default
    // handling.
    return PaintedWindow::handle(message, wparam, lparam);
}

}  // namespace win32
