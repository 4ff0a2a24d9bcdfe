#include "card_window.h"

#include <algorithm>

#include "app/shell.h"
#include "painter.h"
#include "wide_text.h"

namespace win32 {

namespace {

// A card's window text, its name for a screen reader: the card as copied, cut with an
// ellipsis past 32,767 characters. A recording's driver card can hold millions, which no one
// listens to and Wine's window functions fault on (a name of some megabytes copied onto a
// stack).
std::wstring card_name(const views::Card& card) {
    constexpr std::size_t MOST = 32767;
    std::wstring text = wide(views::card_text(card));
    if (text.size() <= MOST) return text;
    std::size_t cut = MOST - 1;
    if (IS_HIGH_SURROGATE(text[cut - 1])) --cut;  // never half a character
    text.resize(cut);
    text += L'\u2026';
    return text;
}

}  // namespace

CardWindow::CardWindow(HWND content, const Look& look, views::Card card, MenuRequest on_menu)
    : look_(look),
      card_(std::move(card)),
      title_(wide(card_.title)),
      status_(wide(card_.status)),
      content_(split_lines(wide(card_.content))),
      status_colour_(shell::status_colour(views::is_good_status(card_.status))),
      on_menu_(std::move(on_menu)) {
    create({.class_name = CLASS_NAME,
            .text = card_name(card_),
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
            .parent = content});
}

shell::CardInput CardWindow::measure() {
    const FontSet& fonts = *look_.fonts;
    shell::CardInput in;
    in.title = fonts.measure(TextKind::CardTitle, title_);
    title_width_ = in.title.width;
    if (!status_.empty()) in.status = fonts.measure(TextKind::CardStatus, status_);
    line_widths_.clear();
    int widest = 0;
    for (const std::wstring& line : content_) {
        line_widths_.push_back(fonts.width(TextKind::CardContent, line));
        widest = std::max(widest, line_widths_.back());
    }
    if (!content_.empty())
        in.content = shell::Size{
            widest, fonts.line_height(TextKind::CardContent) * static_cast<int>(content_.size())};
    // Measured afresh (a new DPI): fitted again at the next placing.
    parts_ = {};
    return in;
}

void CardWindow::set_parts(const shell::CardLayout& parts, const shell::Rect& shown) {
    const FontSet& fonts = *look_.fonts;
    if (parts.title.width != parts_.title.width || shown_title_.empty())
        shown_title_ = title_width_ <= parts.title.width
                           ? title_
                           : fonts.fit(TextKind::CardTitle, title_, parts.title.width);
    const int room = parts.content ? parts.content->width : 0;
    if (!parts_.content || parts_.content->width != room) {
        shown_content_ = content_;
        for (std::size_t i = 0; i < content_.size(); ++i)
            if (line_widths_[i] > room)
                shown_content_[i] = fonts.fit(TextKind::CardContent, content_[i], room);
    }
    parts_ = parts;
    shown_ = shown;
}

void CardWindow::paint(Painter& p, const shell::Rect&) {
    // In the card's own coordinates; the window may show only a part of it.
    p.shift(shown_.x - parts_.frame.x, shown_.y - parts_.frame.y);
    const shell::Rect box{0, 0, parts_.frame.width, parts_.frame.height};
    p.fill(box, BG_DARK);
    p.fill_rounded(box, look_.px(shell::CARD_RADIUS), CARD_BG);
    const FontSet& fonts = *look_.fonts;
    p.text(fonts.font(TextKind::CardTitle), TOVARO_GREEN, parts_.title.x, parts_.title.y,
           shown_title_);
    if (parts_.status)
        p.text(fonts.font(TextKind::CardStatus), status_colour_, parts_.status->x, parts_.status->y,
               status_);
    if (parts_.content)
        p.lines(fonts.font(TextKind::CardContent), TEXT_WHITE, parts_.content->x, parts_.content->y,
                fonts.line_height(TextKind::CardContent), shown_content_);
}

LRESULT CardWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // The content area takes the keyboard, for scrolling and Ctrl+C.
            SetFocus(GetParent(hwnd()));
            return 0;
        case WM_CONTEXTMENU: {
            // WM_CONTEXTMENU carries screen coordinates, which the request wants too, so only the
            // keyboard's substitute point below has to be converted.
            POINT at = message_point(lparam);
            if (at.x == -1 && at.y == -1) {  // from the keyboard: near the window's top left
                at = {look_.px(shell::CARD_HEADER_X), look_.px(shell::CARD_HEADER_X)};
                ClientToScreen(hwnd(), &at);
            }
            // A copy: the menu's command may come after this card is gone.
            const views::Card card = card_;
            // The callback is copied as well: if the call destroys this window, on_menu_ goes with
            // it while it is still running.
            const MenuRequest request = on_menu_;
            if (request) request(card, at);
            return 0;
        }
    }
    return PaintedWindow::handle(message, wparam, lparam);
}

}  // namespace win32
