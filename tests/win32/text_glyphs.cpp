// Whether the window's text drawing shows each character of other scripts as a glyph or as
// the font's missing-glyph box, measured in pixels under Wine:
//
//   text_glyphs.exe [gdi]
//
// registers the program's font as the window does, then draws every character of each sample
// with win32::draw_line (what every text of the window goes through; with "gdi", plain TextOutW
// instead, as the window drew before) and compares its pixels with the font's own
// missing-glyph box (glyph 0) drawn in the same place. One line per sample:
//   KIND<TAB>glyphs=N<TAB>boxes=N<TAB>blank=N
// (blank: no ink at all). Exit status 0, 1 when the font cannot be registered.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/win32/font_registration.h"
#include "app/win32/fonts.h"
#include "app/win32/resource_path.h"
#include "app/win32/script_text.h"
#include "app/win32/wide_text.h"

namespace {

struct Sample {
    const char* kind;
    const wchar_t* text;
};

// Device names as Windows in those languages gives them; the fullwidth one as some vendors
// write their product names.
const Sample SAMPLES[] = {
    {"chinese", L"蓝牙耳机"},
    {"japanese", L"ワイヤレスマウス"},
    {"korean", L"무선마우스"},
    {"fullwidth", L"ＰＲＯ"},
    {"cyrillic", L"Клавиатура"},
    {"greek", L"Ποντίκι"},
    {"latin", L"Pixel Buds Pro"},
    {"emoji", L"\U0001F3A7\U0001F5B1"},  // headphones, computer mouse
    // Unassigned code points: no font has them, so they are boxes whatever draws them (this
    // shows that a box is recognised as one).
    {"unassigned", L"\u0378\u0379"},
};

constexpr int SIDE = 64;

// A white-on-black picture of one character, drawn by `draw`.
class Cell {
  public:
    explicit Cell(HFONT font) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), SIDE, -SIDE, 1, 32, BI_RGB};
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                                   nullptr, 0);
        old_bitmap_ = SelectObject(dc_, bitmap_);
        old_font_ = SelectObject(dc_, font);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(255, 255, 255));
    }
    ~Cell() {
        SelectObject(dc_, old_font_);
        SelectObject(dc_, old_bitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    void clear() {
        GdiFlush();
        std::fill(bits_, bits_ + SIDE * SIDE, 0u);
    }
    std::vector<unsigned> pixels() const {
        GdiFlush();
        return std::vector<unsigned>(bits_, bits_ + SIDE * SIDE);
    }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr, old_font_ = nullptr;
    unsigned* bits_ = nullptr;
};

bool has_ink(const std::vector<unsigned>& pixels) {
    for (unsigned p : pixels)
        if (p & 0xffffff) return true;
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool gdi = argc > 1 && std::wstring(argv[1]) == L"gdi";
    if (auto failure = win32::register_font(resource_path(shell::FONT_FILE))) {
        std::fprintf(stderr, "cannot register the font: %s\n", failure->c_str());
        return 1;
    }
    win32::FontSet fonts(win32::wide(shell::FONT_FAMILY), 1.0);
    Cell cell(fonts.font(win32::TextKind::CardContent));

    cell.clear();
    const WORD missing = 0;
    ExtTextOutW(cell.dc(), 4, 4, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(&missing), 1,
                nullptr);
    const std::vector<unsigned> box = cell.pixels();

    for (const Sample& sample : SAMPLES) {
        int glyphs = 0, boxes = 0, blank = 0;
        for (const wchar_t* c = sample.text; *c;) {
            const std::wstring one(c, IS_HIGH_SURROGATE(*c) && c[1] ? 2 : 1);
            c += one.size();
            cell.clear();
            if (gdi)
                TextOutW(cell.dc(), 4, 4, one.c_str(), 1);
            else
                win32::draw_line(cell.dc(), 4, 4, one);
            const std::vector<unsigned> drawn = cell.pixels();
            if (!has_ink(drawn))
                ++blank;
            else if (drawn == box)
                ++boxes;
            else
                ++glyphs;
        }
        std::printf("%s\tglyphs=%d\tboxes=%d\tblank=%d\n", sample.kind, glyphs, boxes, blank);
    }
    std::fflush(stdout);
    return 0;
}
