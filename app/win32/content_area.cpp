#include "content_area.h"

#include <algorithm>

#include "app/shell.h"
#include "painter.h"

namespace win32 {

namespace {

// One step of the arrow keys and a third of a wheel notch.
constexpr int SCROLL_STEP = 20;

}  // namespace

ContentArea::ContentArea(HWND parent, const Look& look) : look_(look) {
    register_class(CLASS_NAME);
    create(CLASS_NAME, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP,
           WS_EX_CONTROLPARENT, parent);
}

ContentArea::~ContentArea() { clear(); }

void ContentArea::add_card(const views::Card& card, CardWindow::MenuRequest on_menu) {
    cards_.push_back(std::make_unique<CardWindow>(hwnd(), look_, card, std::move(on_menu)));
    card_sizes_.push_back(cards_.back()->measure());
    if (!updating_) relayout();
}

void ContentArea::add_action_row(const views::ActionRow& row, ButtonClick on_click) {
    row_ = row;
    row_sizes_ = layout::RowInput{row.margin_x, {}};
    for (const auto& button : row.buttons) {
        const views::Button data = button;
        buttons_.push_back(std::make_unique<ActionButton>(hwnd(), look_, button.text,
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
    if (!updating_) relayout();
}

void ContentArea::begin_update() {
    updating_ = true;
    if (hwnd()) SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
}

void ContentArea::end_update() {
    updating_ = false;
    if (!hwnd()) return;
    SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
    relayout();
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void ContentArea::remeasure() {
    for (std::size_t i = 0; i < cards_.size(); ++i) card_sizes_[i] = cards_[i]->measure();
    if (row_sizes_)
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            row_sizes_->buttons[i] = buttons_[i]->measure(row_->buttons[i].side);
    relayout();
}

void ContentArea::relayout() {
    if (!hwnd()) return;
    RECT client;
    GetClientRect(hwnd(), &client);
    layout::ContentInput in{{client.right, client.bottom}, look_.scale, card_sizes_, row_sizes_,
                            scroll_};
    const bool had_bar = layout_.bar.visible;
    const layout::Rect old_thumb = layout_.bar.thumb;
    layout_ = layout::content_layout(in);
    scroll_ = layout_.scroll;

    const int count = static_cast<int>(cards_.size() + buttons_.size());
    HDWP batch = count > 0 ? BeginDeferWindowPos(count) : nullptr;
    auto place = [&](HWND child, const layout::Rect& r) {
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (batch)
            batch = DeferWindowPos(batch, child, nullptr, r.x, r.y, r.width, r.height, flags);
        else
            SetWindowPos(child, nullptr, r.x, r.y, r.width, r.height, flags);
    };
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->set_parts(layout_.cards[i]);
        place(cards_[i]->hwnd(), layout_.cards[i].frame);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->set_parts(layout_.buttons[i]);
        place(buttons_[i]->hwnd(), layout_.buttons[i].frame);
    }
    if (batch) EndDeferWindowPos(batch);

    if (had_bar != layout_.bar.visible || !(old_thumb == layout_.bar.thumb)) {
        RECT bar{client.right - look_.px(shell::SCROLL_BAR_WIDTH), 0, client.right, client.bottom};
        InvalidateRect(hwnd(), &bar, FALSE);
    }
}

void ContentArea::scroll_to(int offset) {
    const int wanted = std::clamp(offset, 0, layout_.max_scroll);
    if (wanted == scroll_) return;
    scroll_ = wanted;
    relayout();
    UpdateWindow(hwnd());
}

bool ContentArea::scroll_key(WPARAM key) {
    const int step = look_.px(SCROLL_STEP);
    const int page = std::max(step, layout_.viewport.height - step);
    switch (key) {
        case VK_UP: scroll_by(-step); return true;
        case VK_DOWN: scroll_by(step); return true;
        case VK_PRIOR: scroll_by(-page); return true;
        case VK_NEXT: scroll_by(page); return true;
        case VK_HOME: scroll_to(0); return true;
        case VK_END: scroll_to(layout_.max_scroll); return true;
    }
    return false;
}

void ContentArea::wheel(int delta) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    if (lines == WHEEL_PAGESCROLL) {
        scroll_key(delta > 0 ? VK_PRIOR : VK_NEXT);
        return;
    }
    // Fine-grained wheels send small deltas: they add up until they make a pixel.
    const int per_notch = static_cast<int>(lines) * look_.px(SCROLL_STEP);
    const int total = wheel_rest_ - delta * per_notch;
    const int pixels = total / WHEEL_DELTA;
    wheel_rest_ = total % WHEEL_DELTA;
    if (pixels) scroll_by(pixels);
}

std::vector<HWND> ContentArea::buttons() const {
    std::vector<HWND> out;
    for (const auto& button : buttons_) out.push_back(button->hwnd());
    return out;
}

void ContentArea::set_thumb_hover(bool on) {
    if (thumb_hover_ == on) return;
    thumb_hover_ = on;
    if (on) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
        TrackMouseEvent(&track);
    }
    const layout::Rect& t = layout_.bar.thumb;
    RECT r{t.x, t.y, t.right(), t.bottom()};
    InvalidateRect(hwnd(), &r, FALSE);
}

void ContentArea::paint() {
    BufferedPaint buffer(hwnd());
    Painter p(buffer);
    p.fill(buffer.area(), BG_DARK);
    if (layout_.bar.visible)
        p.fill_rounded(layout_.bar.thumb, look_.px(shell::SCROLL_THUMB_RADIUS),
                       thumb_hover_ || drag_grab_ ? shell::SCROLL_THUMB_HOVER : shell::SCROLL_THUMB);
}

LRESULT ContentArea::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            relayout();
            return 0;
        case WM_MOUSEWHEEL:
            wheel(GET_WHEEL_DELTA_WPARAM(wparam));
            return 0;
        case WM_KEYDOWN:
            if (scroll_key(wparam)) return 0;
            break;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN: {
            SetFocus(hwnd());
            if (!layout_.bar.visible) return 0;
            const POINT p = message_point(lparam);
            const layout::Rect& thumb = layout_.bar.thumb;
            if (!layout_.bar.track.contains(p.x, p.y)) return 0;
            if (p.y >= thumb.y && p.y < thumb.bottom()) {
                drag_grab_ = p.y - thumb.y;
                SetCapture(hwnd());
                invalidate();
            } else {
                scroll_key(p.y < thumb.y ? VK_PRIOR : VK_NEXT);
            }
            return 0;
        }
        case WM_MOUSEMOVE: {
            const POINT p = message_point(lparam);
            if (drag_grab_) {
                scroll_to(layout::scroll_for_thumb(layout_, p.y - *drag_grab_));
                return 0;
            }
            set_thumb_hover(layout_.bar.visible && layout_.bar.thumb.contains(p.x, p.y));
            return 0;
        }
        case WM_MOUSELEAVE:
            set_thumb_hover(false);
            return 0;
        case WM_LBUTTONUP:
            if (drag_grab_) {
                drag_grab_.reset();
                ReleaseCapture();
                invalidate();
            }
            return 0;
        case WM_CAPTURECHANGED:
            if (drag_grab_) {
                drag_grab_.reset();
                invalidate();
            }
            return 0;
    }
    return Window::handle(message, wparam, lparam);
}

}  // namespace win32
