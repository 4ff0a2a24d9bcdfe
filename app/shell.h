// The shell's facts that both windows draw from: title, every size and margin, the menu
// entries, font sizes and the caption; the colours are palette.h's. No toolkit here; the Qt window
// and the Win32 window read these and nothing else, so the two cannot drift apart. All sizes are in
// device-independent pixels (96 DPI); each window scales them to its screen.
#pragma once

#include "palette.h"

namespace shell {

inline constexpr const char* WINDOW_TITLE = "tovaro Hardware & Driver information";
inline constexpr int WINDOW_WIDTH = 1150;
inline constexpr int WINDOW_HEIGHT = 1000;
// The smallest client area: still the whole menu and some of the content.
inline constexpr int MIN_WINDOW_WIDTH = 520;
inline constexpr int MIN_WINDOW_HEIGHT = 460;

// Sidebar: logo 40 px below the top and 50 px above the menu; caption 20 px from every edge.
inline constexpr int SIDEBAR_WIDTH = 240;
inline constexpr int LOGO_WIDTH = 120;
inline constexpr int LOGO_HEIGHT = 40;
inline constexpr int LOGO_MARGIN_TOP = 40;
inline constexpr int LOGO_MARGIN_BOTTOM = 50;
inline constexpr int CAPTION_MARGIN = 20;
inline constexpr const char* CAPTION_TEXT =
    "\xC2\xA9 2026 tovaro. All rights reserved.\nVersion 1.0";

// Menu entries: 45 px high, 5 px above and below, 15 px left and right; the icon's left edge
// at x = 15 and the title's at x = 50 inside the entry, both centred vertically.
inline constexpr int MENU_HEIGHT = 45;
inline constexpr int MENU_MARGIN_Y = 5;
inline constexpr int MENU_MARGIN_X = 15;
inline constexpr int MENU_RADIUS = 6;
inline constexpr int MENU_ICON_X = 15;
inline constexpr int MENU_TITLE_X = 50;

// The entries themselves, icon and title in menu order, are the view table's
// (views/view_table.h).

// Content area: 20 px from every edge of its cell. A Tab stop between the menu and the action
// buttons; focused, it scrolls with the arrow and page keys and wears the focus ring in that
// margin, the ring's stroke centred this far plus half its width outside the area.
inline constexpr int CONTENT_MARGIN = 20;
inline constexpr int CONTENT_RADIUS = 15;
inline constexpr int CONTENT_FOCUS_RING_GAP = 1;
// One step of the arrow keys, and of each line a wheel notch scrolls (the system's count).
inline constexpr int SCROLL_STEP = 20;

// Cards: 8 px above and below, 5 px left and right (two cards stand 16 px apart). Header row
// 20 px in from the sides, 10 px above and below with content, 15 px without; content 25 px in
// from the sides and 15 px above the card's bottom.
inline constexpr int CARD_RADIUS = 12;
inline constexpr int CARD_MARGIN_Y = 8;
inline constexpr int CARD_MARGIN_X = 5;
inline constexpr int CARD_HEADER_X = 20;
inline constexpr int CARD_HEADER_Y_WITH_CONTENT = 10;
inline constexpr int CARD_HEADER_Y_ALONE = 15;
inline constexpr int CARD_CONTENT_X = 25;
inline constexpr int CARD_CONTENT_BOTTOM = 15;

// Action rows: 20 px above and below (the view gives its own left and right margin); each
// button 10 px from the row's end.
inline constexpr int ACTION_ROW_MARGIN_Y = 20;
inline constexpr int ACTION_BUTTON_MARGIN = 10;
inline constexpr int ACTION_BUTTON_RADIUS = 6;
// Inside a button: 14 px left and right, 6 px above and below, 5 px between picture and text;
// neighbouring buttons on one side of a row stand 20 px apart.
inline constexpr int ACTION_BUTTON_PADDING_X = 14;
inline constexpr int ACTION_BUTTON_PADDING_Y = 6;
inline constexpr int ACTION_BUTTON_ICON_GAP = 5;
inline constexpr int ACTION_BUTTON_SPACING = 20;

// Between a card's title and its status.
inline constexpr int CARD_HEADER_SPACING = 20;

// The content area's scroll bar: 12 px wide, a rounded handle 2 px in from its sides and at
// least 32 px long.
inline constexpr int SCROLL_BAR_WIDTH = 12;
inline constexpr int SCROLL_THUMB_MARGIN = 2;
inline constexpr int SCROLL_THUMB_MIN = 32;
inline constexpr int SCROLL_THUMB_RADIUS = 5;

// The notice when a tool cannot be opened: 10 px from the content area's left and bottom,
// text 14 px / 8 px in, shown for 4 s.
inline constexpr int HINT_MARGIN = 10;
inline constexpr int HINT_PADDING_X = 14;
inline constexpr int HINT_PADDING_Y = 8;
inline constexpr int HINT_SHOWN_MS = 4000;
// "Could not open <button's words>: <reason>".
inline constexpr const char* HINT_OPEN_FAILED = "Could not open ";
inline constexpr const char* HINT_REASON_SEPARATOR = ": ";

// The card's copy menu, in the button's text: BUTTON_FILL inside a 1 px frame of
// CARD_MENU_BORDER, 4 px from the frame to the items; each item 14 px / 6 px around its label,
// at least 120 px wide, and under the pointer (or the arrow keys) a rounded BUTTON_HOVER.
inline constexpr const char* CARD_MENU_COPY = "Copy";          // this card
inline constexpr const char* CARD_MENU_COPY_ALL = "Copy all";  // the whole view
inline constexpr int CARD_MENU_BORDER_WIDTH = 1;
inline constexpr int CARD_MENU_PADDING = 4;
inline constexpr int CARD_MENU_ITEM_PADDING_X = 14;
inline constexpr int CARD_MENU_ITEM_PADDING_Y = 6;
inline constexpr int CARD_MENU_ITEM_MIN_WIDTH = 120;
inline constexpr int CARD_MENU_ITEM_RADIUS = MENU_RADIUS;

// Keyboard focus: the focused menu entry or button wears a ring (FOCUS_MARK) this wide inside
// its edge; the focused content area one in the margin around it.
inline constexpr int FOCUS_RING_WIDTH = 2;

// Font sizes in pixels; every text uses FONT_MAIN.
inline constexpr int FONT_TEXT_LOGO = 42;
inline constexpr int FONT_MENU_ICON = 16;
inline constexpr int FONT_MENU_TITLE = 14;
inline constexpr int FONT_CAPTION = 11;
inline constexpr int FONT_CARD_TITLE = 15;
inline constexpr int FONT_CARD_STATUS = 13;
inline constexpr int FONT_CARD_CONTENT = 12;
inline constexpr int FONT_BUTTON = 12;
inline constexpr int FONT_HINT = 12;

// Every kind of text the shell shows, with its size and weight: the text logo, the card
// titles and the statuses are bold, nothing else.
enum class TextKind {
    TextLogo,
    MenuIcon,
    MenuTitle,
    Caption,
    CardTitle,
    CardStatus,
    CardContent,
    Button,
    Hint,
    Count
};

struct TextStyle {
    int pixels;
    bool bold;
};

constexpr TextStyle text_style(TextKind kind) {
    switch (kind) {
        case TextKind::TextLogo:
            return {FONT_TEXT_LOGO, true};
        case TextKind::MenuIcon:
            return {FONT_MENU_ICON, false};
        case TextKind::MenuTitle:
            return {FONT_MENU_TITLE, false};
        case TextKind::Caption:
            return {FONT_CAPTION, false};
        case TextKind::CardTitle:
            return {FONT_CARD_TITLE, true};
        case TextKind::CardStatus:
            return {FONT_CARD_STATUS, true};
        case TextKind::CardContent:
            return {FONT_CARD_CONTENT, false};
        case TextKind::Button:
            return {FONT_BUTTON, false};
        case TextKind::Hint:
            return {FONT_HINT, false};
        case TextKind::Count:
            break;
    }
    return {FONT_CARD_CONTENT, false};
}

inline constexpr const char* FONT_FILE = "TovaroOrvel_Rg.ttf";
inline constexpr const char* LOGO_FILE = "tovaro-logo.png";
inline constexpr const char* FONT_FAMILY = "Tovaro Orvel";
inline constexpr const char* FONT_FALLBACK = "Segoe UI";
inline constexpr const char* TEXT_LOGO = "tovaro";

}  // namespace shell
