#include "fallback_fonts.h"

// clang-format off
#include <windows.h>
#include <usp10.h>
// clang-format on

#include <map>
#include <string>

namespace win32 {

namespace {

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

}  // namespace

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

namespace {

// The fallback fonts at the size and weight of a font, made once per size and kept for the
// program's life (a handful: one per text kind and face that was needed).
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

}  // namespace

HFONT fallback_font(HFONT primary, std::wstring_view c) {
    return FallbackFonts::get().for_character(primary, c);
}

}  // namespace win32
