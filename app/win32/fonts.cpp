/*
 * Creates one GDI font per text kind at a given scale and measures text with them in a memory
 * device context of its own. The constructor notes each font's heights once, so later height
 * queries need no device context, while widths come from the line functions of script_text.h. The
 * measuring methods share that one context: they select the font, measure, and put the old font
 * back, so none is still selected when the destructor deletes them.
 */
#include "fonts.h"

#include <algorithm>

#include "app/shell.h"
#include "script_text.h"

namespace win32 {

FontSet::FontSet(const std::wstring& family, double scale) {
    measuring_dc_ = CreateCompatibleDC(nullptr);
    // The loop index is the text kind's numeric value, the same index font(), line_height() and
    // glyph_height() use.
    for (int i = 0; i < static_cast<int>(TextKind::Count); ++i) {
        const shell::TextStyle style = shell::text_style(static_cast<TextKind>(i));
        LOGFONTW lf{};
        // Negative: the em height in pixels, as the shell's sizes are meant.
        lf.lfHeight = -shell::scaled(style.pixels, scale);
        lf.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lf.lfQuality = CLEARTYPE_QUALITY;
        lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
        lstrcpynW(lf.lfFaceName, family.c_str(), LF_FACESIZE);
        fonts_[i] = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(measuring_dc_, fonts_[i]);
        TEXTMETRICW tm{};
        GetTextMetricsW(measuring_dc_, &tm);
        SelectObject(measuring_dc_, old);
        // A font 16 pixels high with an external leading of 1 gets a line height of 17 and a glyph
        // height of 16.
        metrics_[i] = {static_cast<int>(tm.tmHeight + tm.tmExternalLeading),
                       static_cast<int>(tm.tmHeight)};
    }
}

FontSet::~FontSet() {
    for (HFONT font : fonts_)
        if (font) DeleteObject(font);
    if (measuring_dc_) DeleteDC(measuring_dc_);
}

shell::Size FontSet::measure(TextKind kind, const std::vector<std::wstring>& lines) const {
    HGDIOBJ old = SelectObject(measuring_dc_, font(kind));
    int width = 0;
    for (const auto& line : lines) {
        width = std::max(width, line_width(measuring_dc_, line));
    }
    SelectObject(measuring_dc_, old);
    // No lines measure 0 by 0, but an empty string in the list still takes a full line's height.
    return {width, line_height(kind) * static_cast<int>(lines.size())};
}

shell::Size FontSet::measure(TextKind kind, const std::wstring& line) const {
    return measure(kind, std::vector<std::wstring>{line});
}

int FontSet::width(TextKind kind, const std::wstring& line) const {
    HGDIOBJ old = SelectObject(measuring_dc_, font(kind));
    const int width = line_width(measuring_dc_, line);
    SelectObject(measuring_dc_, old);
    return width;
}

std::wstring FontSet::fit(TextKind kind, const std::wstring& line, int width) const {
    HGDIOBJ old = SelectObject(measuring_dc_, font(kind));
    std::wstring out = fit_line(measuring_dc_, line, width);
    SelectObject(measuring_dc_, old);
    return out;
}

shell::Size FontSet::measure_wrapped(TextKind kind, const std::wstring& text, int width) const {
    HGDIOBJ old = SelectObject(measuring_dc_, font(kind));
    const std::vector<std::wstring> lines = wrap_lines(measuring_dc_, text, width);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line_width(measuring_dc_, line));
    SelectObject(measuring_dc_, old);
    // The reported width is capped: a widest line of 210 in a room of 200 gives 200.
    return {std::min(widest, width), line_height(kind) * static_cast<int>(lines.size())};
}

// Every line feed separates two lines, so "a\n" gives "a" and an empty line, while an empty text
// gives no lines at all.
std::vector<std::wstring> split_lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace win32
