// Whether the window's text drawing shows each character of other scripts as a glyph or as
// the font's missing-glyph box, measured in pixels under Wine:
//
//   text_glyphs.exe [gdi]
//   text_glyphs.exe ink
//
// registers the program's font as the window does, then draws every character of each sample
// with win32::draw_line (what every text of the window goes through; with "gdi", plain TextOutW
// instead, as the window drew before) and compares its pixels with the font's own
// missing-glyph box (glyph 0) drawn in the same place. One line per sample:
//   KIND<TAB>glyphs=N<TAB>boxes=N<TAB>blank=N
// (blank: no ink at all).
//
// With "ink", where each line of mixed text puts its words: the line is drawn at twice the
// size of card content with its top at TOP, its ink cut into blobs at gaps wider than 3/4 of a
// space (a word's letters stand closer), and each of its words drawn alone. One line per sample:
//   KIND<TAB>top=TOP<TAB>height=LINE_HEIGHT<TAB>blobs=X0-X1:Y0-Y1,...<TAB>words=W,...
// blobs from left to right (ink columns X0..X1, rows Y0..Y1), words in the text's order (the
// width of each word's ink alone).
// Exit status 0, 1 when the font cannot be registered.

#include <windows.h>

#include <algorithm>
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

// Lines of mixed scripts and what their words are, in the text's order. Hebrew and Arabic
// words of 1, 2 and 10 letters: read from the right, the 1-letter word stands rightmost.
struct Mixed {
    const char* kind;
    std::vector<std::wstring> words;  // joined by one space
};

const Mixed MIXED[] = {
    {"hebrew",
     {L"\u2022", L"\u05D5", L"\u05D0\u05D1",
      L"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8\u05D9", L"v1.2"}},
    {"arabic",
     {L"\u2022", L"\u0628", L"\u0645\u0646",
      L"\u0645\u0633\u062A\u0634\u0639\u0631\u0628\u0644\u0648\u062A", L"v10.0"}},
    {"rtl_word_in_latin", {L"Realtek", L"\u05E9\u05DE\u05E2", L"Audio", L"v6.0"}},
    {"fullwidth", {L"Pixel", L"Buds", L"\uFF30\uFF32\uFF2F"}},
    {"cjk", {L"\u84DD\u7259\u8033\u673A", L"Bluetooth"}},
};

constexpr int SIDE = 64;

// A white-on-black picture, a character cell unless given a size.
class Cell {
  public:
    explicit Cell(HFONT font, int width = SIDE, int height = SIDE)
        : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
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
        std::fill(bits_, bits_ + width_ * height_, 0u);
    }
    std::vector<unsigned> pixels() const {
        GdiFlush();
        return std::vector<unsigned>(bits_, bits_ + width_ * height_);
    }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_, height_;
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

struct Blob {
    int x0, x1, y0, y1;
};

// The ink of `cell` in blobs: runs of columns with ink, apart where more than `gap` columns
// in a row have none.
std::vector<Blob> blobs_of(const Cell& cell, int gap) {
    const std::vector<unsigned> pixels = cell.pixels();
    std::vector<Blob> blobs;
    int blank = gap + 1;
    for (int x = 0; x < cell.width(); ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < cell.height(); ++y)
            if (pixels[static_cast<std::size_t>(y * cell.width() + x)] & 0xffffff) {
                if (top < 0) top = y;
                bottom = y;
            }
        if (top < 0) {
            ++blank;
            continue;
        }
        if (blank > gap || blobs.empty()) {
            blobs.push_back({x, x, top, bottom});
        } else {
            Blob& b = blobs.back();
            b.x1 = x;
            b.y0 = std::min(b.y0, top);
            b.y1 = std::max(b.y1, bottom);
        }
        blank = 0;
    }
    return blobs;
}

void print_ink(const win32::FontSet& fonts) {
    constexpr int TOP = 8;
    const HFONT font = fonts.font(win32::TextKind::CardContent);
    Cell cell(font, 1200, 96);
    const int gap = std::max(2, win32::line_width(cell.dc(), L" ") * 3 / 4);
    for (const Mixed& sample : MIXED) {
        std::wstring line;
        std::string words;
        for (const std::wstring& word : sample.words) {
            line += (line.empty() ? L"" : L" ") + word;
            cell.clear();
            win32::draw_line(cell.dc(), TOP, TOP, word);
            const std::vector<Blob> alone = blobs_of(cell, cell.width());
            const int width = alone.empty() ? 0 : alone[0].x1 - alone[0].x0 + 1;
            words += (words.empty() ? "" : ",") + std::to_string(width);
        }
        cell.clear();
        win32::draw_line(cell.dc(), TOP, TOP, line);
        std::string blobs;
        for (const Blob& b : blobs_of(cell, gap))
            blobs += (blobs.empty() ? "" : ",") + std::to_string(b.x0) + "-" +
                     std::to_string(b.x1) + ":" + std::to_string(b.y0) + "-" + std::to_string(b.y1);
        std::printf("%s\ttop=%d\theight=%d\tblobs=%s\twords=%s\n", sample.kind, TOP,
                    fonts.line_height(win32::TextKind::CardContent), blobs.c_str(), words.c_str());
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool gdi = argc > 1 && std::wstring(argv[1]) == L"gdi";
    if (auto failure = win32::register_font(resource_path(shell::FONT_FILE))) {
        std::fprintf(stderr, "cannot register the font: %s\n", failure->c_str());
        return 1;
    }
    if (argc > 1 && std::wstring(argv[1]) == L"ink") {
        win32::FontSet fonts(win32::wide(shell::FONT_FAMILY), 2.0);
        print_ink(fonts);
        std::fflush(stdout);
        return 0;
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
