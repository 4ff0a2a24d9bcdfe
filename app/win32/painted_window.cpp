/*
 * Routes painting of a window into its paint() and leaves other messages to Window.
 * create_painted() registers the class before creating the window, as Windows requires.
 */
#include "painted_window.h"

namespace win32 {

void PaintedWindow::create_painted(const wchar_t* class_name, const std::wstring& text, DWORD style,
                                   DWORD ex_style, HWND parent, bool hand_cursor, int x, int y,
                                   int width, int height) {
    register_class(class_name, hand_cursor);
    create(class_name, text, style, ex_style, parent, x, y, width, height);
}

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
