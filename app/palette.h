// The window's colours, each named for what it paints: the one place both windows take them
// from. The views speak only of good and bad statuses; TOVARO_GREEN and TOVARO_RED are the two
// colours the shell gives them (status_colour).
#pragma once

#include <cstdint>

namespace shell {

// An opaque colour, 0xRRGGBB.
struct Colour {
    std::uint32_t rgb;
    constexpr int red() const { return static_cast<int>((rgb >> 16) & 0xff); }
    constexpr int green() const { return static_cast<int>((rgb >> 8) & 0xff); }
    constexpr int blue() const { return static_cast<int>(rgb & 0xff); }
    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour TOVARO_GREEN{0x83b81a};        // card titles, good status, text logo
inline constexpr Colour TOVARO_RED{0xff4d4d};          // bad status
inline constexpr Colour BG_DARK{0x121212};             // window background
inline constexpr Colour CARD_BG{0x1e1e1e};             // card background
inline constexpr Colour SIDEBAR_BG{0x181818};          // sidebar background
inline constexpr Colour BUTTON_FILL{0x262626};         // action buttons, menu hover, the card menu
inline constexpr Colour BUTTON_HOVER{0x333333};        // an action button under the pointer
inline constexpr Colour BUTTON_PRESSED{0x3d3d3d};      // an action button held down
inline constexpr Colour TEXT_WHITE{0xffffff};          // menu texts, card content, buttons
inline constexpr Colour CAPTION_GREY{0x555555};        // sidebar caption
inline constexpr Colour SCROLL_THUMB{0x3a3a3a};        // the scroll bars' handle
inline constexpr Colour SCROLL_THUMB_HOVER{0x4a4a4a};  // ... under the pointer
inline constexpr Colour HINT_BG{0x3a1f1f};             // the notice of a tool not opened
inline constexpr Colour CARD_MENU_BORDER{0x3a3a3a};    // the card menu's frame
inline constexpr Colour CARD_MENU_HIGHLIGHT = BUTTON_HOVER;  // its item under the pointer
// Keyboard focus: the ring of the focused menu entry, button or content area.
inline constexpr Colour FOCUS_MARK = TOVARO_GREEN;

// The toolkit's own drawing where it still draws (disabled texts, frames and bevels of the
// dark theme): from light to shadow.
inline constexpr Colour DISABLED_TEXT{0x7f7f7f};
inline constexpr Colour BEVEL_LIGHT{0x3a3a3a};
inline constexpr Colour BEVEL_MIDLIGHT{0x303030};
inline constexpr Colour BEVEL_MID = BUTTON_FILL;
inline constexpr Colour BEVEL_DARK{0x101010};
inline constexpr Colour BEVEL_SHADOW{0x000000};

// A status is green when views::is_good_status says so, else red.
constexpr Colour status_colour(bool good) { return good ? TOVARO_GREEN : TOVARO_RED; }

}  // namespace shell
