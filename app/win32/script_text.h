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
// `line` as it fits `width` in the font of `dc`: whole when it fits, else its start and its end
// around an ellipsis ("…"), as much of both as fits; cut between characters, never inside a
// surrogate pair. Only the window's picture is cut: copies and screen readers keep the text.
std::wstring fit_line(HDC dc, const std::wstring& line, int width);
// `text` split at its line feeds, then at spaces so that each line fits `width` in the font
// of `dc`; a word wider than `width` is split where it must.
std::vector<std::wstring> wrap_lines(HDC dc, const std::wstring& text, int width);

}  // namespace win32
