// The palette's colours as GDI and GDI+ take them, and by their names in this namespace.
#pragma once

// gdiplus.h needs IStream and friends, which WIN32_LEAN_AND_MEAN leaves out of windows.h.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include "app/palette.h"

namespace win32 {

COLORREF colour(shell::Colour colour);
Gdiplus::Color gdiplus_colour(shell::Colour colour);

using shell::BG_DARK;
using shell::BUTTON_FILL;
using shell::CAPTION_GREY;
using shell::CARD_BG;
using shell::Colour;
using shell::SIDEBAR_BG;
using shell::TEXT_WHITE;
using shell::TOVARO_GREEN;
using shell::TOVARO_RED;

}  // namespace win32
