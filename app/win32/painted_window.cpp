#include "painted_window.h"

namespace win32 {

LRESULT PaintedWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            BufferedPaint buffer(hwnd());
            // Declared after the buffer and so destroyed before it: pending GDI+ shapes are
            // flushed before the buffer is copied to the screen.
            Painter painter(buffer);
            paint(painter, buffer.area());
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
    }
    return Window::handle(message, wparam, lparam);
}

}  // namespace win32
