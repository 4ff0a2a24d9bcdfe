#include "sidebar.h"

#include "app/palette.h"
#include "painter.h"

namespace win32 {

Sidebar::Sidebar(HWND parent) {
    register_class(CLASS_NAME);
    create(CLASS_NAME, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
           WS_EX_CONTROLPARENT, parent);
}

LRESULT Sidebar::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            BufferedPaint buffer(hwnd());
            Painter(buffer).fill(buffer.area(), SIDEBAR_BG);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
    }
    return Window::handle(message, wparam, lparam);
}

}  // namespace win32
