// The window's colours. The views speak only of good and bad statuses; these are the two
// colours the shell gives them.
#pragma once

inline constexpr const char* TOVARO_GREEN = "#83b81a";  // card titles, good status, text logo
inline constexpr const char* TOVARO_RED = "#ff4d4d";    // bad status
inline constexpr const char* BG_DARK = "#121212";       // window background
inline constexpr const char* CARD_BG = "#1e1e1e";       // card background
inline constexpr const char* SIDEBAR_BG = "#181818";    // sidebar background
inline constexpr const char* BUTTON_FILL = "#262626";   // action buttons, menu hover
inline constexpr const char* TEXT_WHITE = "#FFFFFF";    // menu texts and card content
inline constexpr const char* CAPTION_GREY = "#555555";  // sidebar caption
