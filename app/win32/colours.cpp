/*
 * Converts palette colours for drawing: GDI gets a COLORREF without alpha, GDI+ a colour at full
 * opacity, 255.
 */
#include "colours.h"

namespace win32 {

COLORREF colour(shell::Colour colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

Gdiplus::Color gdiplus_colour(shell::Colour colour) {
    return Gdiplus::Color(255, static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()),
                          static_cast<BYTE>(colour.blue()));
}

}  // namespace win32
