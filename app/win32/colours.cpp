/*
 * Reads a hex colour text as one number, 0xRRGGBB, and splits it into the channels of a GDI or an
 * opaque GDI+ colour.
 */
#include "colours.h"

#include <cstdlib>

namespace win32 {

namespace {

// Null gives 0, which is black.
unsigned long rgb_of(const char* hex) {
    if (hex && *hex == '#') ++hex;
    return hex ? std::strtoul(hex, nullptr, 16) : 0;
}

}  // namespace

COLORREF colour(const char* hex) {
    const unsigned long v = rgb_of(hex);
    // COLORREF keeps red in its lowest byte, so the number cannot be passed on as it is.
    return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

Gdiplus::Color gdiplus_colour(const char* hex) {
    const unsigned long v = rgb_of(hex);
    return Gdiplus::Color(255, static_cast<BYTE>((v >> 16) & 0xff),
                          static_cast<BYTE>((v >> 8) & 0xff), static_cast<BYTE>(v & 0xff));
}

}  // namespace win32
