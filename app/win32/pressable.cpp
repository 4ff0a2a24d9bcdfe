#include "pressable.h"

namespace win32 {

void Pressable::create_child(const wchar_t* class_name, const std::wstring& name, HWND parent) {
    create({.class_name = class_name,
            .text = name,
            .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS,
            .parent = parent,
            .hand_cursor = true});
}

void Pressable::set_hovered(bool on) {
    if (hovered_ == on) return;
    hovered_ = on;
    invalidate();
}

bool Pressable::pointer_inside() const {
    POINT cursor;
    if (!GetCursorPos(&cursor)) return false;
    return WindowFromPoint(cursor) == hwnd();
}

void Pressable::activate() {
    // Last thing done here: the command may rebuild the window's content.
    Command command = command_;
    if (command) command();
}

LRESULT Pressable::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_MOUSEMOVE: {
            const POINT at = message_point(lparam);
            const bool inside = client_box().contains(at.x, at.y);
            if (inside) track_mouse_leave();
            set_hovered(inside);
            return 0;
        }
        case WM_MOUSELEAVE:
            set_hovered(false);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressed_ = true;
            keyboard_press_ = false;
            SetCapture(hwnd());
            invalidate();
            return 0;
        case WM_LBUTTONUP: {
            const bool was_pressed = pressed_ && !keyboard_press_;
            pressed_ = false;
            if (GetCapture() == hwnd()) ReleaseCapture();
            const POINT at = message_point(lparam);
            const bool inside = client_box().contains(at.x, at.y);
            // Released elsewhere: no leave message comes for the moves made under the capture.
            if (!inside) set_hovered(false);
            invalidate();
            if (was_pressed && inside) activate();
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (!keyboard_press_) pressed_ = false;
            if (!pointer_inside()) set_hovered(false);
            invalidate();
            return 0;
        case WM_KEYDOWN:
            if (wparam == VK_RETURN) {
                activate();
                return 0;
            }
            if (wparam == VK_SPACE) {
                if (!(lparam & (1 << 30))) {  // not a repeat
                    pressed_ = true;
                    keyboard_press_ = true;
                    invalidate();
                }
                return 0;
            }
            break;
        case WM_KEYUP:
            if (wparam == VK_SPACE && keyboard_press_) {
                pressed_ = false;
                keyboard_press_ = false;
                invalidate();
                activate();
                return 0;
            }
            break;
        case WM_CHAR:
            if (wparam == L' ' || wparam == L'\r') return 0;  // no beep
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (message == WM_KILLFOCUS && keyboard_press_) {
                pressed_ = false;
                keyboard_press_ = false;
            }
            invalidate();
            return 0;
        case WM_GETDLGCODE:
            return DLGC_BUTTON;
        case WM_ACCESSIBLE_ACTION:
            activate();
            return 0;
    }
    return PaintedWindow::handle(message, wparam, lparam);
}

}  // namespace win32
