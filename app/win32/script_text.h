// Text in any script, through Uniscribe: a character the window's font lacks is drawn from a
// system font that has it (font fallback and font linking), so Chinese, Japanese, Korean or
// Greek device names show as text, not as the font's empty boxes. GDI's own TextOut has no
// fallback for a font the program added for itself. Every text the window draws and measures
// goes through here, so what is measured is what is drawn.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

// The width of one line (no line feeds) in the font selected into `dc`.
int line_width(HDC dc, const std::wstring& line);
// Draws one line with its top left at (x, y), in the font, text colour and background mode of
// `dc`.
void draw_line(HDC dc, int x, int y, const std::wstring& line);
// `text` split at its line feeds, then at spaces so that each line fits `width` in the font
// of `dc`; a word wider than `width` is split where it must.
std::vector<std::wstring> wrap_lines(HDC dc, const std::wstring& text, int width);

}  // namespace win32
