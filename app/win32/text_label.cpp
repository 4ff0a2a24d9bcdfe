#include "text_label.h"

#include "painter.h"

namespace win32 {

TextLabel::TextLabel(HWND parent, const Look& look, const std::wstring& text, TextKind kind,
                     Colour colour, Colour background)
    : look_(look),
      lines_(split_lines(text)),
      kind_(kind),
      colour_(colour),
      background_(background) {
    create({.class_name = CLASS_NAME,
            .text = text,
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
            .parent = parent});
}

void TextLabel::paint(Painter& p, const shell::Rect& area) {
    p.fill(area, background_);
    p.lines(look_.fonts->font(kind_), colour_, 0, 0, look_.fonts->line_height(kind_), lines_);
}

}  // namespace win32
