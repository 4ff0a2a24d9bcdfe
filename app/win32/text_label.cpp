#include "text_label.h"

#include "painter.h"

namespace win32 {

TextLabel::TextLabel(HWND parent, const Look& look, const std::wstring& text, TextKind kind,
                     const char* colour, const char* background)
    : look_(look),
      lines_(split_lines(text)),
      kind_(kind),
      colour_(colour),
      background_(background) {
    register_class(CLASS_NAME);
    create(CLASS_NAME, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, parent);
}

LRESULT TextLabel::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            BufferedPaint buffer(hwnd());
            Painter p(buffer);
            p.fill(buffer.area(), background_);
            p.lines(look_.fonts->font(kind_), colour_, 0, 0, look_.fonts->line_height(kind_),
                    lines_);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
    }
    return Window::handle(message, wparam, lparam);
}

}  // namespace win32
