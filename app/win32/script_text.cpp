#include "script_text.h"

// clang-format off
#include <windows.h>
#include <usp10.h>
// clang-format on

#include <map>
#include <string_view>

#include "fonts.h"

namespace win32 {

namespace {

// One line shaped for the font of a DC, the fallback fonts chosen; nothing when Uniscribe
// cannot shape it (the callers then use plain GDI, boxes and all).
class ShapedLine {
  public:
    ShapedLine(HDC dc, const std::wstring& line) {
        if (line.empty()) return;
        const int length = static_cast<int>(line.size());
        if (FAILED(ScriptStringAnalyse(dc, line.c_str(), length, length * 3 / 2 + 16, -1,
                                       SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, &analysis_)))
            analysis_ = nullptr;
    }
    ~ShapedLine() {
        if (analysis_) ScriptStringFree(&analysis_);
    }
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;

    SCRIPT_STRING_ANALYSIS get() const { return analysis_; }

  private:
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

// Fonts of Windows that hold the scripts the program's font lacks, tried in this order; the
// first that has a character draws it. Uniscribe's own fallback comes after, for what none of
// them has (and under Wine, which knows fewer fallbacks than Windows).
constexpr const wchar_t* FALLBACK_FACES[] = {
    L"Segoe UI",
    L"Microsoft YaHei UI",
    L"Yu Gothic UI",
    L"Malgun Gothic",
    L"Microsoft JhengHei UI",
    L"Nirmala UI",
    L"Leelawadee UI",
    L"Ebrima",
    L"Gadugi",
    L"Segoe UI Symbol",
    L"Segoe UI Emoji",
    L"Arial Unicode MS",
};

// Han characters look different in Chinese, Japanese and Korean text: the East Asian font of
// the user's own language comes first (nothing for other languages).
const wchar_t* own_east_asian_face() {
    switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
        case LANG_JAPANESE:
            return L"Yu Gothic UI";
        case LANG_KOREAN:
            return L"Malgun Gothic";
        case LANG_CHINESE: {
            const WORD sub = SUBLANGID(GetUserDefaultUILanguage());
            return sub == SUBLANG_CHINESE_TRADITIONAL || sub == SUBLANG_CHINESE_HONGKONG ||
                           sub == SUBLANG_CHINESE_MACAU
                       ? L"Microsoft JhengHei UI"
                       : L"Microsoft YaHei UI";
        }
    }
    return nullptr;
}

// The fallback fonts at the size and weight of a font, made once per size and kept for the
// program's life (a handful: one per text kind and face that was needed).
// Whether the font selected into `dc` has the character `c` (one UTF-16 unit, or a surrogate
// pair, which GetGlyphIndicesW cannot look up).
bool font_has(HDC dc, std::wstring_view c) {
    if (c.size() == 1) {
        WORD glyph = 0xFFFF;
        return GetGlyphIndicesW(dc, c.data(), 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
               glyph != 0xFFFF;
    }
    // Shaped, the pair is one glyph; the font's default glyph when it lacks it. (Wine's
    // ScriptGetCMap does not look pairs up.)
    const int length = static_cast<int>(c.size());
    SCRIPT_ITEM items[3];
    int count = 0;
    if (FAILED(ScriptItemize(c.data(), length, 2, nullptr, nullptr, items, &count)) || count < 1)
        return false;
    SCRIPT_CACHE cache = nullptr;
    WORD glyphs[4] = {}, clusters[2] = {};
    SCRIPT_VISATTR attributes[4] = {};
    int shaped = 0;
    SCRIPT_FONTPROPERTIES properties{};
    properties.cBytes = sizeof(properties);
    const bool found = ScriptShape(dc, &cache, c.data(), length, 4, &items[0].a, glyphs, clusters,
                                   attributes, &shaped) == S_OK &&
                       ScriptGetFontProperties(dc, &cache, &properties) == S_OK && shaped >= 1 &&
                       glyphs[0] != properties.wgDefault;
    ScriptFreeCache(&cache);
    return found;
}

class FallbackFonts {
  public:
    static FallbackFonts& get() {
        static FallbackFonts fonts;
        return fonts;
    }
    ~FallbackFonts() {
        for (auto& entry : fonts_)
            if (entry.second) DeleteObject(entry.second);
        if (dc_) DeleteDC(dc_);
    }

    // The first fallback font that has character `c` at the size of `primary`, or nothing.
    HFONT for_character(HFONT primary, std::wstring_view c) {
        LOGFONTW base{};
        if (!GetObjectW(primary, sizeof(base), &base)) return nullptr;
        static const wchar_t* const own = own_east_asian_face();
        if (own)
            if (HFONT font = font_of(base, own); font && has(font, c)) return font;
        for (const wchar_t* face : FALLBACK_FACES) {
            HFONT font = font_of(base, face);
            if (font && has(font, c)) return font;
        }
        return nullptr;
    }

  private:
    FallbackFonts() : dc_(CreateCompatibleDC(nullptr)) {}

    HFONT font_of(LOGFONTW look, const wchar_t* face) {
        const std::wstring key =
            std::to_wstring(look.lfHeight) + L"/" + std::to_wstring(look.lfWeight) + L"/" + face;
        auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        lstrcpynW(look.lfFaceName, face, LF_FACESIZE);
        look.lfCharSet = DEFAULT_CHARSET;
        HFONT font = CreateFontIndirectW(&look);
        fonts_.emplace(key, font);
        return font;
    }

    bool has(HFONT font, std::wstring_view c) {
        if (!dc_) return false;
        HGDIOBJ old = SelectObject(dc_, font);
        const bool found = font_has(dc_, c);
        SelectObject(dc_, old);
        return found;
    }

    HDC dc_;
    std::map<std::wstring, HFONT> fonts_;
};

// A stretch of a line in one font; no font: the one selected into the DC. `shape`: drawn with
// Uniscribe (fallback fonts, complex scripts); else plain GDI, which is several times faster
// for the common case of text the program's font has.
struct Run {
    std::wstring text;
    HFONT font = nullptr;
    bool shape = true;
};

// The line in runs: characters of the DC's font in its runs, each the font lacks in the
// first fallback font that has it (or left to Uniscribe's fallback when none has it).
std::vector<Run> runs_of(HDC dc, const std::wstring& line) {
    std::vector<WORD> glyphs(line.size());
    if (GetGlyphIndicesW(dc, line.c_str(), static_cast<int>(line.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return {{line, nullptr, true}};
    const HFONT primary = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    std::vector<Run> runs;
    for (std::size_t i = 0; i < line.size();) {
        const bool pair =
            IS_HIGH_SURROGATE(line[i]) && i + 1 < line.size() && IS_LOW_SURROGATE(line[i + 1]);
        const std::wstring_view c(line.data() + i, pair ? 2 : 1);
        const bool missing = pair ? !font_has(dc, c) : glyphs[i] == 0xFFFF && line[i] > L' ';
        HFONT font = missing ? FallbackFonts::get().for_character(primary, c) : nullptr;
        const bool shape = pair || missing;
        if (runs.empty() || runs.back().font != font || runs.back().shape != shape)
            runs.push_back({{}, font, shape});
        runs.back().text += c;
        i += c.size();
    }
    for (Run& run : runs)
        if (!run.shape)
            run.shape = ScriptIsComplex(run.text.c_str(), static_cast<int>(run.text.size()),
                                        SIC_COMPLEX) == S_OK;
    return runs;
}

// One run's width, or its drawing at (x, y) when `draw`.
int run_width(HDC dc, const Run& run, bool draw, int x, int y) {
    HGDIOBJ old = run.font ? SelectObject(dc, run.font) : nullptr;
    ShapedLine shaped(dc, run.shape ? run.text : std::wstring());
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

int walk(HDC dc, const std::wstring& line, bool draw, int x, int y) {
    if (line.empty()) return 0;
    int width = 0;
    for (const Run& run : runs_of(dc, line)) width += run_width(dc, run, draw, x + width, y);
    return width;
}

}  // namespace

int line_width(HDC dc, const std::wstring& line) { return walk(dc, line, false, 0, 0); }

void draw_line(HDC dc, int x, int y, const std::wstring& line) { walk(dc, line, true, x, y); }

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
