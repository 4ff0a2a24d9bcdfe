// The window's GDI fonts: one per text kind of the shell, all in FONT_MAIN, at one DPI.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/shell.h"

namespace win32 {

// The shell's text kinds, each with its size and weight (shell::text_style).
using TextKind = shell::TextKind;

class FontSet {
  public:
    FontSet(const std::wstring& family, double scale);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    HFONT font(TextKind kind) const { return fonts_[static_cast<int>(kind)]; }
    // Distance from one line's top to the next.
    int line_height(TextKind kind) const { return metrics_[static_cast<int>(kind)].line_height; }
    // The font's height (ascent and descent): the side of an emoji picture in that text.
    int glyph_height(TextKind kind) const { return metrics_[static_cast<int>(kind)].glyph_height; }

    // Unwrapped text: the widest line by the number of lines.
    shell::Size measure(TextKind kind, const std::vector<std::wstring>& lines) const;
    shell::Size measure(TextKind kind, const std::wstring& line) const;
    // One line's width, and the line as it fits `width` (fit_line in script_text.h).
    int width(TextKind kind, const std::wstring& line) const;
    std::wstring fit(TextKind kind, const std::wstring& line, int width) const;
    // Text wrapped at word boundaries to `width`.
    shell::Size measure_wrapped(TextKind kind, const std::wstring& text, int width) const;

  private:
    struct Metrics {
        int line_height = 0;
        int glyph_height = 0;
    };
    std::array<HFONT, static_cast<int>(TextKind::Count)> fonts_{};
    std::array<Metrics, static_cast<int>(TextKind::Count)> metrics_{};
    HDC measuring_dc_ = nullptr;
};

// A multi-line text split at its line feeds.
std::vector<std::wstring> split_lines(const std::wstring& text);

}  // namespace win32
