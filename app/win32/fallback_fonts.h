// The fonts of Windows that stand in for characters the program's font lacks (CJK, fullwidth
// Latin, Hebrew, Arabic, symbols): the first of a fixed list that has the character, the East
// Asian font of the user's own language first.
#pragma once

#include <windows.h>

#include <string_view>

namespace win32 {

// Whether the font selected into `dc` has the character `c` (one UTF-16 unit, or a surrogate
// pair).
bool font_has(HDC dc, std::wstring_view c);
// The first fallback font that has `c`, at the size and weight of `primary`; nothing when none
// has it. Made once and kept for the process.
HFONT fallback_font(HFONT primary, std::wstring_view c);

}  // namespace win32
