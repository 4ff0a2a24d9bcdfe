/*
 * Keeps cards and buttons as child windows of a viewport and places them from one computed layout.
 * Adding, clearing, resizing and scrolling lead to relayout(), which hands the measured sizes and
 * wanted offsets to shell::content_layout and takes back offsets, frames and scroll bars.
 * Painting, hit testing and scrolling then read the stored layout_. cards_ runs parallel to
 * card_sizes_, and buttons_ to row_sizes_->buttons, so the two of a pair must change together.
 * Between begin_update() and end_update(), adding and clearing leave the layout as it was;
 * end_update() catches up.
 */
#include "content_area.h"

#include <algorithm>

#include "app/shell.h"
#include "painter.h"

namespace win32 {

ContentArea::ContentArea(HWND parent, const Look& look) : look_(look) {
    // WS_CLIPCHILDREN keeps the background fill of paint() off the viewport; WS_EX_CONTROLPARENT
    // lets dialog-style tabbing look into the child windows.
    create({.class_name = CLASS_NAME,
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP,
            .ex_style = WS_EX_CONTROLPARENT,
            .parent = parent});
    viewport_ = std::make_unique<ViewportWindow>(hwnd());
}

ContentArea::~ContentArea() {
    // Cards and buttons are children of the viewport's window, so they go before it.
    clear();
    viewport_.reset();
}

void ContentArea::add_card(const views::Card& card, CardWindow::MenuRequest on_menu) {
    cards_.push_back(
        std::make_unique<CardWindow>(viewport_->hwnd(), look_, card, std::move(on_menu)));
    card_sizes_.push_back(cards_.back()->measure());
    if (!updating_) relayout();
}

void ContentArea::add_action_row(const views::ActionRow& row, ButtonClick on_click) {
    // The row is kept because remeasure() needs the side of its buttons again. It is replaced
    // while buttons_ is appended to, so a clear() has to come between two rows or the indexes no
    // longer match.
    row_ = row;
    row_sizes_ = shell::RowInput{row.margin_x, {}};
    for (const auto& button : row.buttons) {
        // The click handler owns a copy of the button, so it doesn't depend on the caller's row
        // staying alive.
        const views::Button data = button;
        buttons_.push_back(std::make_unique<ActionButton>(viewport_->hwnd(), look_, button.text,
                                                          [on_click, data] { on_click(data); }));
        row_sizes_->buttons.push_back(buttons_.back()->measure(button.side));
    }
    if (!updating_) relayout();
}

void ContentArea::clear() {
    // A child with the keyboard focus is about to go: the area keeps it.
    HWND focus = GetFocus();
    if (focus && hwnd() && IsChild(hwnd(), focus)) SetFocus(hwnd());
    cards_.clear();
    card_sizes_.clear();
    buttons_.clear();
    row_.reset();
    row_sizes_.reset();
    // Put off during an update, so scroll_ isn't overwritten from the layout of an empty area
    // before the next view is in.
    if (!updating_) relayout();
}

void ContentArea::begin_update() {
    // A flag, not a count: the first end_update() ends the pause, so calls don't nest.
    updating_ = true;
    if (hwnd()) SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
}

void ContentArea::end_update() {
    updating_ = false;
    if (!hwnd()) return;
    // Redrawing is back on before the layout. The whole area and its children are invalidated
    // afterwards, because changes made while it was off were not painted.
    SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
    relayout();
    RedrawWindow(hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void ContentArea::remeasure(double ratio) {
    // Rounded to the nearest pixel: an offset of 101 at a ratio of 1.25 gives 126.25 and becomes
    // 126.
    scroll_ = static_cast<int>(scroll_ * ratio + 0.5);
    scroll_x_ = static_cast<int>(scroll_x_ * ratio + 0.5);
    // Measuring drops the card's fitted parts, so the relayout at the end has to follow before the
    // card can be drawn again.
    for (std::size_t i = 0; i < cards_.size(); ++i) card_sizes_[i] = cards_[i]->measure();
    if (row_sizes_)
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            row_sizes_->buttons[i] = buttons_[i]->measure(row_->buttons[i].side);
    relayout();
}

void ContentArea::relayout() {
    // A WM_SIZE comes while the window is being created, before the viewport exists.
    if (!hwnd() || !viewport_) return;
    RECT client;
    GetClientRect(hwnd(), &client);
    shell::ContentInput in{
        {client.right, client.bottom}, look_.scale, card_sizes_, row_sizes_, scroll_, scroll_x_};
    const shell::ContentLayout old = layout_;
    layout_ = shell::content_layout(in);
    // The layout has the last word on the offsets; these may differ from the ones passed in.
    scroll_ = layout_.scroll;
    scroll_x_ = layout_.scroll_x;

    const shell::Rect& view = layout_.viewport;
    SetWindowPos(viewport_->hwnd(), nullptr, view.x, view.y, view.width, view.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const int count = static_cast<int>(cards_.size() + buttons_.size());
    HDWP batch = count > 0 ? BeginDeferWindowPos(count) : nullptr;
    // The children share one parent, as a batch requires, and move together at its end.
    // DeferWindowPos may return a different handle, so the latest is kept; when no batch could be
    // started the windows move one by one.
    auto place = [&](HWND child, const shell::Rect& r) {
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (batch)
            batch = DeferWindowPos(batch, child, nullptr, r.x, r.y, r.width, r.height, flags);
        else
            SetWindowPos(child, nullptr, r.x, r.y, r.width, r.height, flags);
    };
    // Card and button frames are in the viewport's coordinates with the scrolling already taken
    // off: a card starting 30 pixels above the view has y = -30. The viewport and the bars are in
    // this window's client coordinates.
    const shell::Rect shown_area{0, 0, view.width, view.height};
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const shell::Rect shown = shell::window_part(layout_.cards[i].frame, shown_area);
        // The parts go in before the move, so a paint that follows it finds the matching frame and
        // fitted text.
        cards_[i]->set_parts(layout_.cards[i], shown);
        place(cards_[i]->hwnd(), shown);
        // A card cut by the view's edge shows another part of itself after a scroll, though
        // its window may keep its size: the system's copy of the old picture is wrong then.
        if (!(shown == layout_.cards[i].frame)) InvalidateRect(cards_[i]->hwnd(), nullptr, FALSE);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // A button is small: where any of it shows, it sits at its place in full.
        const shell::Rect& frame = layout_.buttons[i].frame;
        // Touching an edge doesn't count as showing: a button whose bottom is 0, or whose y equals
        // the view's height, is out of view.
        const bool visible = frame.right() > 0 && frame.x < view.width && frame.bottom() > 0 &&
                             frame.y < view.height;
        buttons_[i]->set_parts(layout_.buttons[i]);
        place(buttons_[i]->hwnd(), visible ? frame : shell::window_part(frame, shown_area));
    }
    if (batch) EndDeferWindowPos(batch);

    // The bars are this window's own paint: their strips again when they moved or came or went.
    const int bar = look_.px(shell::SCROLL_BAR_WIDTH);
    if (old.bar.visible != layout_.bar.visible || !(old.bar.thumb == layout_.bar.thumb) ||
        old.viewport.height != layout_.viewport.height) {
        RECT strip{client.right - bar, 0, client.right, client.bottom};
        InvalidateRect(hwnd(), &strip, FALSE);
    }
    if (old.hbar.visible != layout_.hbar.visible || !(old.hbar.thumb == layout_.hbar.thumb) ||
        old.viewport.width != layout_.viewport.width) {
        RECT strip{0, client.bottom - bar, client.right, client.bottom};
        InvalidateRect(hwnd(), &strip, FALSE);
    }
}

void ContentArea::scroll_to(int offset, int offset_x) {
    // The limits come from the last layout, so the content must be laid out before an offset
    // beyond the old limits can be reached.
    const int wanted = std::clamp(offset, 0, layout_.max_scroll);
    const int wanted_x = std::clamp(offset_x, 0, layout_.max_scroll_x);
    if (wanted == scroll_ && wanted_x == scroll_x_) return;
    scroll_ = wanted;
    scroll_x_ = wanted_x;
    relayout();
    // Paints now instead of waiting for the queue to run empty, so the thumb keeps up with a drag.
    UpdateWindow(hwnd());
}

bool ContentArea::scroll_key(WPARAM key) {
    const int step = look_.px(shell::SCROLL_STEP);
    // A page leaves one step of the old view in sight: a height of 600 with a step of 40 moves
    // 560. In a very low window it is still at least one step.
    const int page = std::max(step, layout_.viewport.height - step);
    switch (key) {
        case VK_UP:
            scroll_by(-step);
            return true;
        case VK_DOWN:
            scroll_by(step);
            return true;
        case VK_PRIOR:
            scroll_by(-page);
            return true;
        case VK_NEXT:
            scroll_by(page);
            return true;
        case VK_LEFT:
            scroll_x_by(-step);
            return true;
        case VK_RIGHT:
            scroll_x_by(step);
            return true;
        case VK_HOME:
            // Home resets both directions, while End goes to the bottom and keeps the sideways
            // offset.
            scroll_to(0, 0);
            return true;
        case VK_END:
            scroll_to(layout_.max_scroll);
            return true;
    }
    return false;
}

void ContentArea::wheel(int delta, bool sideways) {
    // Stays at 3 if the system setting can't be read.
    UINT lines = 3;
    SystemParametersInfoW(sideways ? SPI_GETWHEELSCROLLCHARS : SPI_GETWHEELSCROLLLINES, 0, &lines,
                          0);
    if (!sideways && lines == WHEEL_PAGESCROLL) {
        scroll_key(delta > 0 ? VK_PRIOR : VK_NEXT);
        return;
    }
    // Fine-grained wheels send small deltas: they add up until they make a pixel.
    const int per_notch =
        static_cast<int>(std::min<UINT>(lines, 100)) * look_.px(shell::SCROLL_STEP);
    // A positive delta means up, towards smaller offsets, hence the minus. With 60 pixels a notch,
    // a delta of -1 makes 60, which is no whole pixel yet and is kept; the next makes 120, one
    // pixel with nothing left over. Division truncates towards zero, so the remainder keeps its
    // sign and this works the same upwards.
    const int total = wheel_rest_ - delta * per_notch;
    const int pixels = total / WHEEL_DELTA;
    wheel_rest_ = total % WHEEL_DELTA;
    if (pixels) sideways ? scroll_x_by(pixels) : scroll_by(pixels);
}

void ContentArea::reveal(HWND button) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->hwnd() != button) continue;
        const shell::Rect& frame = layout_.buttons[i].frame;
        const shell::Rect& view = layout_.viewport;
        int dy = 0, dx = 0;
        // The top edge is tested first, so a button taller than the view shows its beginning. In a
        // view 500 high, a button from 480 to 520 gives dy = 20.
        if (frame.y < 0)
            dy = frame.y;
        else if (frame.bottom() > view.height)
            dy = frame.bottom() - view.height;
        if (frame.x < 0)
            dx = frame.x;
        else if (frame.right() > view.width)
            dx = frame.right() - view.width;
        scroll_to(scroll_ + dy, scroll_x_ + dx);
        return;
    }
}

std::vector<HWND> ContentArea::buttons() const {
    std::vector<HWND> out;
    for (const auto& button : buttons_) out.push_back(button->hwnd());
    return out;
}

ContentArea::Bar ContentArea::thumb_at(POINT p) const {
    if (layout_.bar.visible && layout_.bar.thumb.contains(p.x, p.y)) return Bar::Vertical;
    if (layout_.hbar.visible && layout_.hbar.thumb.contains(p.x, p.y)) return Bar::Horizontal;
    return Bar::None;
}

void ContentArea::set_thumb_hover(Bar bar) {
    if (thumb_hover_ == bar) return;
    thumb_hover_ = bar;
    invalidate();
}

void ContentArea::hover_at(POINT p) {
    const Bar bar = thumb_at(p);
    // The leave message matters only over a thumb; elsewhere there is no hover to take back.
    if (bar != Bar::None) track_mouse_leave();
    set_thumb_hover(bar);
}

void ContentArea::paint(Painter& p, const shell::Rect& area) {
    p.fill(area, BG_DARK);
    const int radius = look_.px(shell::SCROLL_THUMB_RADIUS);
    auto colour = [this](Bar bar) {
        // A dragged thumb keeps the hover colour even when the pointer slides off it.
        return thumb_hover_ == bar || dragging_ == bar ? shell::SCROLL_THUMB_HOVER
                                                       : shell::SCROLL_THUMB;
    };
    if (layout_.bar.visible) p.fill_rounded(layout_.bar.thumb, radius, colour(Bar::Vertical));
    if (layout_.hbar.visible) p.fill_rounded(layout_.hbar.thumb, radius, colour(Bar::Horizontal));
}

LRESULT ContentArea::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SIZE:
            relayout();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The focus ring is drawn by the main window, in the margin around this one.
            InvalidateRect(GetParent(hwnd()), nullptr, FALSE);
            break;
        case WM_MOUSEWHEEL:
            wheel(GET_WHEEL_DELTA_WPARAM(wparam), (GET_KEYSTATE_WPARAM(wparam) & MK_SHIFT) != 0);
            return 0;
        case WM_MOUSEHWHEEL:  // positive is to the right
            // wheel() subtracts its delta, so the sign is turned to make a tilt to the right raise
            // the offset.
            wheel(-GET_WHEEL_DELTA_WPARAM(wparam), true);
            return 0;
        case WM_KEYDOWN:
            if (scroll_key(wparam)) return 0;
            break;
        case WM_GETDLGCODE:
            // Asks dialog-style key handling to leave the arrow keys to this window, where
            // scroll_key() uses them.
            return DLGC_WANTARROWS;
        case WM_CONTEXTMENU:
            // The menu key or Shift+F10: the copy menu of the first card in view.
            if (lparam == -1) {
                for (std::size_t i = 0; i < cards_.size(); ++i) {
                    const shell::Rect& f = layout_.cards[i].frame;
                    if (f.bottom() > 0 && f.y < layout_.viewport.height) {
                        // Passing -1 on makes the card choose a point near its own top left. The
                        // call returns once the card has handled the request, which may have
                        // changed cards_, so the loop ends without touching them again.
                        SendMessageW(cards_[i]->hwnd(), WM_CONTEXTMENU,
                                     reinterpret_cast<WPARAM>(cards_[i]->hwnd()), -1);
                        break;
                    }
                }
                return 0;
            }
            break;
        case WM_LBUTTONDOWN: {
            SetFocus(hwnd());
            const POINT p = message_point(lparam);
            const Bar bar = thumb_at(p);
            if (bar != Bar::None) {
                dragging_ = bar;
                // Remembering the grip keeps the thumb from jumping to the pointer: pressed at 112
                // on a thumb that starts at 100, the grip is 12, and a move to 150 asks for a
                // thumb at 138.
                drag_grab_ =
                    bar == Bar::Vertical ? p.y - layout_.bar.thumb.y : p.x - layout_.hbar.thumb.x;
                // With the capture, moves and the release still arrive when the pointer leaves the
                // window.
                SetCapture(hwnd());
                invalidate();
            } else if (layout_.bar.visible && layout_.bar.track.contains(p.x, p.y)) {
                scroll_key(p.y < layout_.bar.thumb.y ? VK_PRIOR : VK_NEXT);
            } else if (layout_.hbar.visible && layout_.hbar.track.contains(p.x, p.y)) {
                const int page = std::max(1, layout_.viewport.width - look_.px(shell::SCROLL_STEP));
                scroll_x_by(p.x < layout_.hbar.thumb.x ? -page : page);
            }
            return 0;
        }
        case WM_MOUSEMOVE: {
            const POINT p = message_point(lparam);
            if (dragging_ == Bar::Vertical) {
                scroll_to(shell::scroll_for_thumb(layout_, p.y - drag_grab_));
            } else if (dragging_ == Bar::Horizontal) {
                scroll_to(scroll_, shell::scroll_x_for_thumb(layout_, p.x - drag_grab_));
            } else {
                hover_at(p);
            }
            return 0;
        }
        case WM_MOUSELEAVE:
            set_thumb_hover(Bar::None);
            return 0;
        case WM_LBUTTONUP:
            if (dragging_ != Bar::None) {
                // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED, which then finds
                // no drag to end.
                dragging_ = Bar::None;
                ReleaseCapture();
                // The drag may end anywhere: the thumb under the pointer shows hover, no other.
                hover_at(message_point(lparam));
                // hover_at() repaints only when the hover changes; the end of the drag can change
                // a colour by itself.
                invalidate();
            }
            return 0;
        case WM_CAPTURECHANGED:
            // The capture was taken away in mid-drag: the drag ends and the offset stays where it
            // got to.
            if (dragging_ != Bar::None) {
                dragging_ = Bar::None;
                invalidate();
            }
            return 0;
    }
    return PaintedWindow::handle(message, wparam, lparam);
}

}  // namespace win32
