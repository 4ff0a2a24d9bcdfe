// The palette's "#rrggbb" texts as GDI and GDI+ colours.
#pragma once

// gdiplus.h needs IStream and friends, which WIN32_LEAN_AND_MEAN leaves out of windows.h.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

namespace win32 {

COLORREF colour(const char* hex);
Gdiplus::Color gdiplus_colour(const char* hex);

}  // namespace win32
