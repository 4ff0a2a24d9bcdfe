#include "card_window.h"

#include "app/shell.h"
#include "painter.h"
#include "wide_text.h"

namespace win32 {

CardWindow::CardWindow(HWND content, const Look& look, views::Card card, MenuRequest on_menu)
    : look_(look),
      card_(std::move(card)),
      title_(wide(card_.title)),
      status_(wide(card_.status)),
      content_(split_lines(wide(card_.content))),
      status_colour_(shell::status_colour(views::is_good_status(card_.status))),
      on_menu_(std::move(on_menu)) {
    create({.class_name = CLASS_NAME,
            .text = wide(views::card_text(card_)),
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
            .parent = content});
}

layout::CardInput CardWindow::measure() const {
    const FontSet& fonts = *look_.fonts;
    layout::CardInput in;
    in.title = fonts.measure(TextKind::CardTitle, title_);
    if (!status_.empty()) in.status = fonts.measure(TextKind::CardStatus, status_);
    if (!content_.empty()) in.content = fonts.measure(TextKind::CardContent, content_);
    return in;
}

void CardWindow::paint(Painter& p, const layout::Rect&) {
    // In the card's own coordinates; the window may show only a part of it.
    p.shift(shown_.x - parts_.frame.x, shown_.y - parts_.frame.y);
    const layout::Rect box{0, 0, parts_.frame.width, parts_.frame.height};
    p.fill(box, BG_DARK);
    p.fill_rounded(box, look_.px(shell::CARD_RADIUS), CARD_BG);
    const FontSet& fonts = *look_.fonts;
    p.text(fonts.font(TextKind::CardTitle), TOVARO_GREEN, parts_.title.x, parts_.title.y, title_);
    if (parts_.status)
        p.text(fonts.font(TextKind::CardStatus), status_colour_, parts_.status->x, parts_.status->y,
               status_);
    if (parts_.content)
        p.lines(fonts.font(TextKind::CardContent), TEXT_WHITE, parts_.content->x, parts_.content->y,
                fonts.line_height(TextKind::CardContent), content_);
}

LRESULT CardWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // The content area takes the keyboard, for scrolling and Ctrl+C.
            SetFocus(GetParent(hwnd()));
            return 0;
        case WM_CONTEXTMENU: {
            POINT at = message_point(lparam);
            if (at.x == -1 && at.y == -1) {  // from the keyboard: near the window's top left
                at = {look_.px(shell::CARD_HEADER_X), look_.px(shell::CARD_HEADER_X)};
                ClientToScreen(hwnd(), &at);
            }
            // A copy: the menu's command may come after this card is gone.
            const views::Card card = card_;
            const MenuRequest request = on_menu_;
            if (request) request(card, at);
            return 0;
        }
    }
    return PaintedWindow::handle(message, wparam, lparam);
}

}  // namespace win32
