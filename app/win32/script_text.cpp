#include "script_text.h"

// clang-format off
#include <windows.h>
#include <usp10.h>
// clang-format on

#include <algorithm>
#include <string_view>

#include "fallback_fonts.h"
#include "fonts.h"

namespace win32 {

namespace {

// One run shaped for the font of a DC, the fallback fonts chosen, right to left when `rtl`;
// nothing when Uniscribe cannot shape it (the callers then use plain GDI, boxes and all).
class ShapedRun {
  public:
    ShapedRun(HDC dc, const std::wstring& text, bool rtl) {
        if (text.empty()) return;
        const int length = static_cast<int>(text.size());
        const DWORD flags = SSA_GLYPHS | SSA_FALLBACK | SSA_LINK | (rtl ? SSA_RTL : 0);
        if (FAILED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1, flags, 0,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, &analysis_)))
            analysis_ = nullptr;
    }
    ~ShapedRun() {
        if (analysis_) ScriptStringFree(&analysis_);
    }
    ShapedRun(const ShapedRun&) = delete;
    ShapedRun& operator=(const ShapedRun&) = delete;

    SCRIPT_STRING_ANALYSIS get() const { return analysis_; }

  private:
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

// A stretch of a line in one font and one direction; no font: the one selected into the DC.
// `shape`: drawn with Uniscribe (fallback fonts, complex scripts, right to left); else plain
// GDI, which is several times faster for the common case of text the program's font has.
struct Run {
    std::wstring text;
    HFONT font = nullptr;
    bool shape = true;
    BYTE level = 0;  // its bidirectional embedding level: odd reads right to left
};

bool right_to_left(const Run& run) { return (run.level & 1) != 0; }

// The line in runs, in the order of the text: the Unicode bidirectional algorithm gives each
// character its level, the line read as a left-to-right paragraph (a bullet and a version
// keep their places around a right-to-left name); characters of the DC's font stay in its
// runs, each the font lacks goes to the first fallback font that has it (or to Uniscribe's
// fallback when none has it).
std::vector<Run> runs_of(HDC dc, const std::wstring& line) {
    const int length = static_cast<int>(line.size());
    std::vector<WORD> glyphs(line.size());
    if (GetGlyphIndicesW(dc, line.c_str(), length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
        GDI_ERROR)
        return {{line, nullptr, true, 0}};
    auto missing = [&](std::size_t i) { return glyphs[i] == 0xFFFF && line[i] > L' '; };
    bool plain = ScriptIsComplex(line.c_str(), length, SIC_COMPLEX) != S_OK;
    for (std::size_t i = 0; plain && i < line.size(); ++i)
        plain = !missing(i) && !IS_HIGH_SURROGATE(line[i]);
    if (plain) return {{line, nullptr, false, 0}};

    std::vector<SCRIPT_ITEM> items(line.size() + 2);
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};  // level 0: a left-to-right paragraph
    int count = 0;
    if (FAILED(ScriptItemize(line.c_str(), length, static_cast<int>(items.size()) - 1, &control,
                             &state, items.data(), &count)) ||
        count < 1) {
        count = 1;
        items[0] = SCRIPT_ITEM{};
        items[1].iCharPos = length;
    }
    const HFONT primary = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    std::vector<Run> runs;
    for (int item = 0; item < count; ++item) {
        const BYTE level = static_cast<BYTE>(items[item].a.s.uBidiLevel);
        const auto end = static_cast<std::size_t>(items[item + 1].iCharPos);
        for (auto i = static_cast<std::size_t>(items[item].iCharPos); i < end;) {
            const bool pair =
                IS_HIGH_SURROGATE(line[i]) && i + 1 < end && IS_LOW_SURROGATE(line[i + 1]);
            const std::wstring_view c(line.data() + i, pair ? 2 : 1);
            const bool lacking = pair ? !font_has(dc, c) : missing(i);
            HFONT font = lacking ? fallback_font(primary, c) : nullptr;
            const bool shape = pair || lacking;
            if (runs.empty() || runs.back().font != font || runs.back().shape != shape ||
                runs.back().level != level)
                runs.push_back({{}, font, shape, level});
            runs.back().text += c;
            i += c.size();
        }
    }
    for (Run& run : runs)
        if (!run.shape)
            run.shape = right_to_left(run) ||
                        ScriptIsComplex(run.text.c_str(), static_cast<int>(run.text.size()),
                                        SIC_COMPLEX) == S_OK;
    return runs;
}

// The ascent of the font selected into `dc`: the distance from a run's top to the baseline.
int ascent(HDC dc) {
    TEXTMETRICW tm{};
    return GetTextMetricsW(dc, &tm) ? static_cast<int>(tm.tmAscent) : 0;
}

// One run's width, or its drawing with its left end at `x` when `draw`: a run in the DC's own
// font with its top at `top`, a run in another font on the same baseline (fonts of other
// scripts have other ascents).
int run_width(HDC dc, const Run& run, bool draw, int x, int top, int baseline) {
    HGDIOBJ old = run.font ? SelectObject(dc, run.font) : nullptr;
    const int y = draw && run.font ? baseline - ascent(dc) : top;
    ShapedRun shaped(dc, run.shape ? run.text : std::wstring(), right_to_left(run));
    int width = 0;
    if (shaped.get()) {
        if (const SIZE* size = ScriptString_pSize(shaped.get())) width = static_cast<int>(size->cx);
        if (draw) ScriptStringOut(shaped.get(), x, y, 0, nullptr, 0, 0, FALSE);
    } else {
        SIZE size{};
        GetTextExtentPoint32W(dc, run.text.c_str(), static_cast<int>(run.text.size()), &size);
        width = static_cast<int>(size.cx);
        if (draw) TextOutW(dc, x, y, run.text.c_str(), static_cast<int>(run.text.size()));
    }
    if (old) SelectObject(dc, old);
    return width;
}

// The line's width; drawn when `draw`, its top left at (x, y): the runs in reading order from
// the left (a right-to-left run's words from its right end), all on one baseline.
int walk(HDC dc, const std::wstring& line, bool draw, int x, int y) {
    if (line.empty()) return 0;
    const std::vector<Run> runs = runs_of(dc, line);
    const bool other_fonts =
        std::any_of(runs.begin(), runs.end(), [](const Run& run) { return run.font != nullptr; });
    const int baseline = draw && other_fonts ? y + ascent(dc) : y;
    std::vector<BYTE> levels;
    for (const Run& run : runs) levels.push_back(run.level);
    std::vector<int> order(runs.size());
    if (runs.size() == 1 ||
        FAILED(ScriptLayout(static_cast<int>(runs.size()), levels.data(), order.data(), nullptr)))
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    int width = 0;
    for (const int i : order)
        width += run_width(dc, runs[static_cast<std::size_t>(i)], draw, x + width, y, baseline);
    return width;
}

}  // namespace

int line_width(HDC dc, const std::wstring& line) { return walk(dc, line, false, 0, 0); }

void draw_line(HDC dc, int x, int y, const std::wstring& line) { walk(dc, line, true, x, y); }

std::wstring fit_line(HDC dc, const std::wstring& line, int width) {
    if (line_width(dc, line) <= width) return line;
    // Where a cut may fall: between characters, a surrogate pair being one.
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 1; i < line.size(); ++i)
        if (!IS_LOW_SURROGATE(line[i]) || !IS_HIGH_SURROGATE(line[i - 1])) bounds.push_back(i);
    bounds.push_back(line.size());
    const std::size_t characters = bounds.size() - 1;
    // `kept` characters: the first half of them from the start, the rest from the end.
    auto cut = [&](std::size_t kept) {
        const std::size_t head = (kept + 1) / 2, tail = kept / 2;
        return line.substr(0, bounds[head]) + L"\u2026" + line.substr(bounds[characters - tail]);
    };
    std::size_t fits = 0, too_many = characters;  // cut(fits) fits; cut(too_many) may not
    while (too_many - fits > 1) {
        const std::size_t kept = (fits + too_many) / 2;
        (line_width(dc, cut(kept)) <= width ? fits : too_many) = kept;
    }
    const std::wstring out = cut(fits);
    return line_width(dc, out) <= width ? out : std::wstring();
}

std::vector<std::wstring> wrap_lines(HDC dc, const std::wstring& text, int width) {
    std::vector<std::wstring> out;
    for (const std::wstring& paragraph : split_lines(text)) {
        std::wstring line;
        std::size_t start = 0;
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(L' ', start);
            if (end == std::wstring::npos) end = paragraph.size();
            std::wstring word = paragraph.substr(start, end - start);
            start = end + 1;
            const std::wstring longer = line.empty() ? word : line + L" " + word;
            if (line_width(dc, longer) <= width) {
                line = longer;
                continue;
            }
            if (!line.empty()) out.push_back(line);
            // A word wider than the line: as many of its characters as fit, then the rest.
            while (word.size() > 1 && line_width(dc, word) > width) {
                std::size_t fit = 1;
                while (fit + 1 < word.size() && line_width(dc, word.substr(0, fit + 1)) <= width)
                    ++fit;
                out.push_back(word.substr(0, fit));
                word.erase(0, fit);
            }
            line = word;
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace win32
