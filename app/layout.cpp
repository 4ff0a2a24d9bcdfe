/*
 * Turns measured text and picture sizes, a scale and the available area into rectangles, keeping
 * no state between calls. The shell around the content is placed directly. The content is stacked
 * once to learn its height, the scroll bars are settled from that, and it is stacked again at its
 * final width before the scroll offset is applied. Card and button parts are relative to their own
 * frame, so scrolling moves frames only. Thumb positions convert to scroll offsets and back
 * through a matching pair of helpers.
 */
#include "layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shell.h"

namespace shell {

using namespace shell;

// Rounds to the nearest pixel, halves away from zero: 15 at scale 1.5 is 22.5 and gives 23.
// Lengths are rounded one by one, so two such margins take 46 pixels, not the 45 of a scaled 30.
int scaled(int dip, double scale) { return static_cast<int>(std::lround(dip * scale)); }

namespace {

// An odd remainder goes after the item: 20 inside 41 starts at 10 and leaves 11. An item larger
// than its room gets a negative start and sticks out on both sides.
int centred(int outer, int inner) { return (outer - inner) / 2; }

}  // namespace

ShellLayout shell_layout(const ShellInput& in) {
    const double s = in.scale;
    ShellLayout out;
    const int sidebar_width = scaled(SIDEBAR_WIDTH, s);
    out.sidebar = {0, 0, sidebar_width, in.client.height};

    // Logo centred, 40 px below the top; the menu 50 px below it, each entry with 5 px
    // above and below and 15 px to the sidebar's sides.
    out.logo = {centred(sidebar_width, in.logo.width), scaled(LOGO_MARGIN_TOP, s), in.logo.width,
                in.logo.height};
    const int entry_x = scaled(MENU_MARGIN_X, s);
    const int entry_width = std::max(0, sidebar_width - 2 * entry_x);
    const int entry_height = scaled(MENU_HEIGHT, s);
    const int margin_y = scaled(MENU_MARGIN_Y, s);
    int y = out.logo.bottom() + scaled(LOGO_MARGIN_BOTTOM, s);
    for (int i = 0; i < in.menu_entries; ++i) {
        y += margin_y;
        out.menu.push_back({entry_x, y, entry_width, entry_height});
        // The margin is added both before and after an entry, so neighbours are two margins apart.
        y += entry_height + margin_y;
    }

    const int caption_margin = scaled(CAPTION_MARGIN, s);
    // Measured up from the client's bottom edge, so the caption follows the window's height.
    out.caption = {caption_margin, in.client.height - caption_margin - in.caption.height,
                   in.caption.width, in.caption.height};

    // Everything right of the sidebar, 20 px from every edge: only this widens on a resize.
    const int margin = scaled(CONTENT_MARGIN, s);
    out.content = {sidebar_width + margin, margin,
                   std::max(0, in.client.width - sidebar_width - 2 * margin),
                   std::max(0, in.client.height - 2 * margin)};
    return out;
}

// The rectangles are relative to the entry. The title starts at a fixed x whatever the icon's
// width, so titles line up down the menu.
MenuEntryLayout menu_entry_layout(Size entry, Size icon, Size title, double scale) {
    return {
        {scaled(MENU_ICON_X, scale), centred(entry.height, icon.height), icon.width, icon.height},
        {scaled(MENU_TITLE_X, scale), centred(entry.height, title.height), title.width,
         title.height}};
}

namespace {

// A card at its place in the stack (unscrolled), parts relative to the card. A title or a
// content line longer than its room is cut to it (the windows draw it shortened with an
// ellipsis): the card is as wide as the stack.
CardLayout place_card(const CardInput& card, int y, int width, double s) {
    CardLayout out;
    const int header_x = scaled(CARD_HEADER_X, s);
    const int margin_y = scaled(card.content ? CARD_HEADER_Y_WITH_CONTENT : CARD_HEADER_Y_ALONE, s);
    // The header is as high as the taller of title and status, and each is centred on that line.
    const int line = std::max(card.title.height, card.status ? card.status->height : 0);
    out.header = {header_x, margin_y, std::max(0, width - 2 * header_x), line};
    const int status_room = card.status ? card.status->width + scaled(CARD_HEADER_SPACING, s) : 0;
    // The title gets what the status and its gap leave: in a header 260 wide with 90 taken, a
    // title of 200 is cut to 170 and one of 120 keeps its width. With no room left the width is 0,
    // not negative.
    out.title = {header_x, margin_y + centred(line, card.title.height),
                 std::clamp(out.header.width - status_room, 0, card.title.width),
                 card.title.height};
    if (card.status) {
        out.status = Rect{width - header_x - card.status->width,
                          margin_y + centred(line, card.status->height), card.status->width,
                          card.status->height};
    }
    // The header with equal margins above and below; this is the whole height of a card without
    // content, and otherwise the y at which the content starts.
    int height = out.header.bottom() + margin_y;
    if (card.content) {
        const int inset = scaled(CARD_CONTENT_X, s);
        out.content = Rect{inset, height, std::max(0, width - 2 * inset), card.content->height};
        height = out.content->bottom() + scaled(CARD_CONTENT_BOTTOM, s);
    }
    // Only the frame is in stack coordinates; header, title, status and content count from the
    // card's corner.
    out.frame = {scaled(CARD_MARGIN_X, s), y, width, height};
    return out;
}

// An icon of width 0 means no icon and takes no gap. With an icon of 20, a gap of 6, a text of 80
// and padding of 12 the width is 106 + 24 = 130.
Size button_size(const ButtonInput& button, double s) {
    const bool has_icon = button.icon.width > 0;
    const int inner_width =
        (has_icon ? button.icon.width + scaled(ACTION_BUTTON_ICON_GAP, s) : 0) + button.text.width;
    const int inner_height = std::max(button.icon.height, button.text.height);
    return {inner_width + 2 * scaled(ACTION_BUTTON_PADDING_X, s),
            inner_height + 2 * scaled(ACTION_BUTTON_PADDING_Y, s)};
}

// Steps through the same padding, icon and gap that button_size added up; change the two together
// or the text no longer ends one padding before the right edge.
ButtonLayout place_button_parts(const ButtonInput& button, Rect frame, double s) {
    ButtonLayout out;
    out.frame = frame;
    int x = scaled(ACTION_BUTTON_PADDING_X, s);
    if (button.icon.width > 0) {
        out.icon = Rect{x, centred(frame.height, button.icon.height), button.icon.width,
                        button.icon.height};
        x += button.icon.width + scaled(ACTION_BUTTON_ICON_GAP, s);
    }
    out.text = {x, centred(frame.height, button.text.height), button.text.width,
                button.text.height};
    return out;
}

// The row at `y` (unscrolled): left buttons from the left end in order, right buttons packed
// against the right end in order, each 10 px in from its end.
void place_row(const RowInput& row, int y, int area_width, double s, ContentLayout& out) {
    const int margin_x = scaled(row.margin_x, s);
    const int button_margin = scaled(ACTION_BUTTON_MARGIN, s);
    const int spacing = scaled(ACTION_BUTTON_SPACING, s);
    // A first pass measures: the row's height is needed to centre each button, and the right
    // group's total width to find where that group starts.
    std::vector<Size> sizes;
    int height = 0;
    int right_width = 0;
    for (const auto& button : row.buttons) {
        sizes.push_back(button_size(button, s));
        height = std::max(height, sizes.back().height);
        if (button.side == views::Side::Right)
            right_width += sizes.back().width + (right_width > 0 ? spacing : 0);
    }
    const Rect frame{margin_x, y, std::max(0, area_width - 2 * margin_x), height};
    out.row = frame;
    int left_x = frame.x + button_margin;
    // The start of the right group, which then also runs left to right. With the frame's right end
    // at 520, a margin of 10 and two buttons of 100 spaced by 10, it is 520 - 10 - 210 = 300, and
    // the last button ends at 510.
    int right_x = frame.right() - button_margin - right_width;
    for (std::size_t i = 0; i < row.buttons.size(); ++i) {
        // A reference, so the step at the end of the loop advances only the cursor of this
        // button's side.
        int& x = row.buttons[i].side == views::Side::Left ? left_x : right_x;
        const Rect button{x, y + centred(height, sizes[i].height), sizes[i].width, sizes[i].height};
        // Added in input order, whichever side a button is on, so index i here is index i in the
        // input row.
        out.buttons.push_back(place_button_parts(row.buttons[i], button, s));
        x += sizes[i].width + spacing;
    }
}

}  // namespace

namespace {

// The width a card needs: its status in full beside the header's margins (a title and the
// content lines are cut to whatever room there is).
int card_width_needed(const CardInput& card, double s) {
    int header = 2 * scaled(CARD_HEADER_X, s);
    if (card.status) header += scaled(CARD_HEADER_SPACING, s) + card.status->width;
    return header;
}

int row_width_needed(const RowInput& row, double s) {
    int left = 0, right = 0;
    const int spacing = scaled(ACTION_BUTTON_SPACING, s);
    for (const auto& button : row.buttons) {
        int& side = button.side == views::Side::Left ? left : right;
        side += button_size(button, s).width + (side > 0 ? spacing : 0);
    }
    // Keeps the two groups one spacing apart at the narrowest width; a row with buttons on one
    // side only needs no such gap.
    const int between = left > 0 && right > 0 ? spacing : 0;
    return 2 * scaled(row.margin_x, s) + 2 * scaled(ACTION_BUTTON_MARGIN, s) + left + right +
           between;
}

// A thumb as long as the visible part is of the whole, at least SCROLL_THUMB_MIN, placed along
// `track` (its length) by `offset` of `max_offset`.
std::pair<int, int> thumb_along(int track, int visible, int whole, int offset, int max_offset,
                                double s) {
    // The minimum never exceeds the track, so on a very short track the thumb fills it.
    const int least = std::min(track, scaled(SCROLL_THUMB_MIN, s));
    // The product is formed in 64 bits because track times visible could overflow an int. A track
    // of 400 showing 400 of 1600 gives a length of 100, unless the minimum is larger.
    const int length = std::max(
        least, static_cast<int>(static_cast<long long>(track) * visible / std::max(1, whole)));
    const int travel = track - length;
    // The largest offset puts the thumb exactly at the track's end. With a travel of 300, offset
    // 600 of 1200 starts it at 150.
    const int start =
        max_offset > 0 ? static_cast<int>(static_cast<long long>(travel) * offset / max_offset) : 0;
    return {start, length};
}

// The reverse of thumb_along: start 150 in a travel of 300 with a largest offset of 1200 gives
// 600. A start beyond either end is clamped, and a thumb with no travel gives 0.
int offset_for_thumb(int track, int length, int max_offset, int start) {
    const int travel = track - length;
    if (travel <= 0 || max_offset <= 0) return 0;
    return static_cast<int>(
        std::lround(static_cast<double>(std::clamp(start, 0, travel)) * max_offset / travel));
}

}  // namespace

ContentLayout content_layout(const ContentInput& in) {
    const double s = in.scale;
    const int card_margin_x = scaled(CARD_MARGIN_X, s);
    const int card_margin_y = scaled(CARD_MARGIN_Y, s);
    const int row_margin_y = scaled(ACTION_ROW_MARGIN_Y, s);
    const int bar_width = scaled(SCROLL_BAR_WIDTH, s);

    ContentLayout out;
    // The stack for a `width` wide viewport; gives its height (which no width changes:
    // text is never wrapped).
    auto stack = [&](int width) {
        // The function runs twice, so what the earlier run placed must go first.
        out.cards.clear();
        out.buttons.clear();
        out.row.reset();
        int y = 0;
        for (const auto& card : in.cards) {
            y += card_margin_y;
            out.cards.push_back(place_card(card, y, std::max(0, width - 2 * card_margin_x), s));
            y += out.cards.back().frame.height + card_margin_y;
        }
        if (in.row) {
            y += row_margin_y;
            place_row(*in.row, y, width, s, out);
            y += out.row->height + row_margin_y;
        }
        return y;
    };

    int needed_width = 0;
    for (const auto& card : in.cards)
        needed_width = std::max(needed_width, card_width_needed(card, s) + 2 * card_margin_x);
    if (in.row) needed_width = std::max(needed_width, row_width_needed(*in.row, s));
    // This run is for the height alone; its rectangles are replaced once the final width is known.
    out.content_height = stack(in.area.width);

    // Each bar takes room from the other direction: settle which ones are needed.
    bool vertical = false, horizontal = false;
    // One bar can make the other necessary. In an area of 500 by 400 with bars of 12, content 505
    // wide and 395 high first needs only the horizontal bar; that leaves 388 of height, so the
    // next pass adds the vertical one. Passes only ever switch bars on, and the last confirms the
    // result.
    for (int pass = 0; pass < 3; ++pass) {
        vertical = out.content_height > in.area.height - (horizontal ? bar_width : 0);
        horizontal = needed_width > in.area.width - (vertical ? bar_width : 0);
    }
    // A bar that would take the whole width or height of the area is left out.
    if (in.area.width <= bar_width) vertical = false;
    if (in.area.height <= bar_width) horizontal = false;
    out.viewport = {0, 0, std::max(0, in.area.width - (vertical ? bar_width : 0)),
                    std::max(0, in.area.height - (horizontal ? bar_width : 0))};
    // At least the viewport's width, so cards fill it; wider only when a status or the button row
    // needs more, which is when there is something to scroll sideways.
    out.content_width = std::max(out.viewport.width, needed_width);
    stack(out.content_width);

    out.max_scroll = std::max(0, out.content_height - out.viewport.height);
    out.max_scroll_x = std::max(0, out.content_width - out.viewport.width);
    // The requested offset may date from taller content or a smaller window: 700 with content of
    // 900 in a viewport of 400 becomes 500.
    out.scroll = std::clamp(in.scroll, 0, out.max_scroll);
    out.scroll_x = std::clamp(in.scroll_x, 0, out.max_scroll_x);

    // Applied to frames only; shifting the parts inside them as well would move those twice.
    auto shift = [&](Rect& r) {
        r.x -= out.scroll_x;
        r.y -= out.scroll;
    };
    for (auto& card : out.cards) shift(card.frame);
    if (out.row) shift(*out.row);
    for (auto& button : out.buttons) shift(button.frame);

    const int inset = scaled(SCROLL_THUMB_MARGIN, s);
    if (vertical) {
        out.bar.visible = true;
        // The track stops at the viewport's bottom, which leaves the corner free when both bars
        // show.
        out.bar.track = {out.viewport.right(), 0, bar_width, out.viewport.height};
        const auto [start, length] = thumb_along(out.viewport.height, out.viewport.height,
                                                 out.content_height, out.scroll, out.max_scroll, s);
        out.bar.thumb = {out.bar.track.x + inset, start, std::max(0, bar_width - 2 * inset),
                         length};
    }
    if (horizontal) {
        out.hbar.visible = true;
        out.hbar.track = {0, out.viewport.bottom(), out.viewport.width, bar_width};
        const auto [start, length] =
            thumb_along(out.viewport.width, out.viewport.width, out.content_width, out.scroll_x,
                        out.max_scroll_x, s);
        out.hbar.thumb = {start, out.hbar.track.y + inset, length,
                          std::max(0, bar_width - 2 * inset)};
    }
    return out;
}

// The thumb's top counts from the track's start, and the layout must be the one the thumb was
// drawn from, as its length and largest offset set the ratio.
int scroll_for_thumb(const ContentLayout& layout, int thumb_top) {
    if (!layout.bar.visible) return 0;
    return offset_for_thumb(layout.bar.track.height, layout.bar.thumb.height, layout.max_scroll,
                            thumb_top);
}

int scroll_x_for_thumb(const ContentLayout& layout, int thumb_left) {
    if (!layout.hbar.visible) return 0;
    return offset_for_thumb(layout.hbar.track.width, layout.hbar.thumb.width, layout.max_scroll_x,
                            thumb_left);
}

// The result has a size whenever frame and view do. Along a view from 0 to 400, a frame of 100 at
// 380 gives 20 at 380, one at 450 gives a strip of 1 at 400, and one at -120 gives a strip at -1.
Rect window_part(const Rect& frame, const Rect& viewport) {
    // Along one axis: the overlap, or a strip of 1 just before or after the view.
    auto axis = [](int start, int length, int view_start, int view_length) {
        const int end = start + length, view_end = view_start + view_length;
        if (end <= view_start) return std::pair<int, int>{view_start - 1, 1};
        if (start >= view_end) return std::pair<int, int>{view_end, 1};
        const int from = std::max(start, view_start);
        return std::pair<int, int>{from, std::min(end, view_end) - from};
    };
    const auto [x, width] = axis(frame.x, frame.width, viewport.x, viewport.width);
    const auto [y, height] = axis(frame.y, frame.height, viewport.y, viewport.height);
    return {x, y, width, height};
}

Size hint_padding(double scale) {
    return {scaled(HINT_PADDING_X, scale), scaled(HINT_PADDING_Y, scale)};
}

// The width to wrap the hint's text to before hint_rect places it; both subtract the same margin
// and padding. An area of 600 with margin 10 and padding 15 leaves 550, and a tiny area still
// gives 1.
int hint_text_width(const Rect& content_area, double scale) {
    const int margin = scaled(HINT_MARGIN, scale);
    return std::max(1, content_area.width - 2 * margin - 2 * hint_padding(scale).width);
}

Rect hint_rect(const Rect& content_area, Size wrapped_text, double scale) {
    const int margin = scaled(HINT_MARGIN, scale);
    const Size padding = hint_padding(scale);
    const int width = std::min(wrapped_text.width + 2 * padding.width,
                               std::max(0, content_area.width - 2 * margin));
    const int height = wrapped_text.height + 2 * padding.height;
    // Sits one margin above the area's bottom: with the bottom at 580, a margin of 10 and a height
    // of 60, y is 510. A hint too tall for that starts at the area's top, so its first lines stay
    // in view.
    const int y = std::max(content_area.y, content_area.bottom() - margin - height);
    return {content_area.x + margin, y, width, height};
}

}  // namespace shell
