#include "viewport_window.h"

#include "app/palette.h"
#include "painter.h"

namespace win32 {

ViewportWindow::ViewportWindow(HWND content) {
    register_class(CLASS_NAME);
    create(CLASS_NAME, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
           WS_EX_CONTROLPARENT, content);
}

LRESULT ViewportWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            BufferedPaint buffer(hwnd());
            Painter(buffer).fill(buffer.area(), BG_DARK);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFOCUS:
            SetFocus(GetParent(hwnd()));
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(GetParent(hwnd()));
            return 0;
    }
    return Window::handle(message, wparam, lparam);
}

}  // namespace win32
