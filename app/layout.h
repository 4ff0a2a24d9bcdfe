// Where everything of the window goes: measured sizes in, rectangles out. No toolkit here.
// The Win32 window has no layout engine, so it asks this step for every rectangle and only
// measures text and paints; the numbers are the shell's (app/shell.h), scaled to the screen.
// All sizes in and out are device pixels; `scale` is the screen's DPI / 96.
#pragma once

#include <optional>
#include <vector>

#include "views/model.h"

namespace shell {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(int px, int py) const {
        return px >= x && px < right() && py >= y && py < bottom();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A size of the shell (in pixels at 96 DPI) on a screen of `scale`.
int scaled(int dip, double scale);

// The window: sidebar with logo, menu and caption; the content area beside it.
struct ShellInput {
    Size client;
    double scale = 1.0;
    Size logo;     // the picture's size on screen, or the measured text logo
    Size caption;  // the measured caption
    int menu_entries = 0;
};

struct ShellLayout {
    Rect sidebar;
    Rect logo;
    std::vector<Rect> menu;  // one per entry, in menu order
    Rect caption;
    Rect content;  // the scrollable content area (main_container)
};

ShellLayout shell_layout(const ShellInput& in);

// Inside one menu entry: icon and title with their left edges at fixed x, centred vertically.
struct MenuEntryLayout {
    Rect icon;
    Rect title;
};

MenuEntryLayout menu_entry_layout(Size entry, Size icon, Size title, double scale);

// The stack of cards and the action row in the content area.
struct CardInput {
    Size title;
    std::optional<Size> status;   // absent: no status label
    std::optional<Size> content;  // absent: a header-only card
};

struct ButtonInput {
    Size icon;  // {0, 0} for a button without a picture
    Size text;
    views::Side side = views::Side::Left;
};

struct RowInput {
    int margin_x = 0;  // the view's own left and right margin, unscaled
    std::vector<ButtonInput> buttons;
};

struct ContentInput {
    Size area;  // the content area's size
    double scale = 1.0;
    std::vector<CardInput> cards;
    std::optional<RowInput> row;
    int scroll = 0;    // wanted vertical offset; clamped to what there is to scroll
    int scroll_x = 0;  // wanted horizontal offset, for an action row wider than the area
};

// Rectangles of a card's parts are relative to the card; the card's own frame is relative to
// the content area, already moved by the scroll offset.
struct CardLayout {
    Rect frame;
    Rect header;
    Rect title;  // no wider than the room beside the status
    std::optional<Rect> status;
    std::optional<Rect> content;  // the card's width less its insets, whatever the lines need
};

// A button's frame relative to the content area (scrolled); icon and text relative to it.
struct ButtonLayout {
    Rect frame;
    std::optional<Rect> icon;
    Rect text;
};

// The vertical bar runs down the area's right side, the horizontal one (only when the action
// row or a status cannot fit the area, in a very narrow window) along its bottom. Long titles
// and content lines never widen the stack: they are cut to the card.
struct ScrollBarLayout {
    bool visible = false;
    Rect track;  // relative to the content area
    Rect thumb;
};

struct ContentLayout {
    Rect viewport;  // where cards live: the area less the scroll bars
    std::vector<CardLayout> cards;
    std::optional<Rect> row;            // the action row's frame (scrolled)
    std::vector<ButtonLayout> buttons;  // in the order of RowInput::buttons
    int content_height = 0;             // of the whole stack, unscrolled
    int content_width = 0;  // the stack's width: the viewport's, or what the action row needs
    int scroll = 0;         // the offsets in use
    int scroll_x = 0;
    int max_scroll = 0;
    int max_scroll_x = 0;
    ScrollBarLayout bar;
    ScrollBarLayout hbar;
};

ContentLayout content_layout(const ContentInput& in);

// The scroll offset that puts the thumb's top (left end) at `thumb_top` (relative to the track).
int scroll_for_thumb(const ContentLayout& layout, int thumb_top);
int scroll_x_for_thumb(const ContentLayout& layout, int thumb_left);

// The part of a card's or button's `frame` that its child window covers: what lies inside the
// `viewport`. A report of thousands of lines would otherwise make a window tens of thousands
// of pixels tall and far off the view, past what the system's window positions carry (16 bits
// on some of their ways). A frame wholly outside gets a one-pixel strip just past the edge it
// lies beyond, so the window stays there, out of sight, for screen readers.
Rect window_part(const Rect& frame, const Rect& viewport);

// The notice shown when a tool cannot be opened: over the bottom of the content area, 10 px
// from its left and bottom, its text wrapped to what fits so nothing is cut off.
int hint_text_width(const Rect& content_area, double scale);
Rect hint_rect(const Rect& content_area, Size wrapped_text, double scale);
// The text's offset inside the hint.
Size hint_padding(double scale);

}  // namespace shell
