// Painting one window: into a buffer the size of the part to repaint (a long report can be
// far taller than any bitmap should be), then onto the screen in one go. Plain GDI does the
// flat rectangles, the rounded ones (their corners blended from one cached anti-aliased
// corner picture per radius and colour) and the pictures (AlphaBlend); GDI+ only the focus
// ring. Text goes through Uniscribe in the window's font, other fonts standing in for
// characters it lacks (script_text.h). Coordinates are the window's own; the painter moves
// them onto the buffer.
#pragma once

// windows.h, then objidl.h (IStream and friends), then gdiplus.h.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <memory>
#include <string>
#include <vector>

#include "app/layout.h"
#include "colours.h"
#include "pictures.h"

namespace win32 {

class BufferedPaint {
  public:
    explicit BufferedPaint(HWND window);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    HDC dc() const { return buffer_ ? buffer_ : ps_.hdc; }
    POINT origin() const { return {ps_.rcPaint.left, ps_.rcPaint.top}; }
    // The part to repaint, in window coordinates.
    shell::Rect area() const;

  private:
    HWND window_;
    PAINTSTRUCT ps_{};
    HDC buffer_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
};

class Painter {
  public:
    explicit Painter(const BufferedPaint& paint);
    ~Painter();

    // From here on, coordinates are those of a larger surface whose point (dx, dy) is the
    // window's top left: a window that shows only part of what it draws.
    void shift(int dx, int dy);

    void fill(const shell::Rect& r, Colour colour);
    void fill_rounded(const shell::Rect& r, int radius, Colour colour);
    // An outline `width` thick just inside `r`.
    void outline_rounded(const shell::Rect& r, int radius, int width, Colour colour);
    void picture(const Picture* picture, const shell::Rect& r);

    void text(HFONT font, Colour colour, int x, int y, const std::wstring& line);
    // Lines `line_height` apart from `y`; only those inside the area to repaint are drawn.
    void lines(HFONT font, Colour colour, int x, int y, int line_height,
               const std::vector<std::wstring>& lines);
    void wrapped(HFONT font, Colour colour, const shell::Rect& r, const std::wstring& text);

  private:
    Gdiplus::Graphics& graphics();
    void end_shapes();
    Gdiplus::Rect on_buffer(const shell::Rect& r) const;

    HDC dc_;
    POINT origin_;
    shell::Rect area_;
    std::unique_ptr<Gdiplus::Graphics> graphics_;
};

}  // namespace win32
