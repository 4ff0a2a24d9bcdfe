#include "painter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "colours.h"
#include "script_text.h"

namespace win32 {

// With an empty area or no buffer, buffer_ stays null and dc() hands out the window's own DC.
BufferedPaint::BufferedPaint(HWND window) : window_(window) {
    BeginPaint(window_, &ps_);
    const int width = ps_.rcPaint.right - ps_.rcPaint.left;
    const int height = ps_.rcPaint.bottom - ps_.rcPaint.top;
    if (width <= 0 || height <= 0) return;
    buffer_ = CreateCompatibleDC(ps_.hdc);
    bitmap_ = buffer_ ? CreateCompatibleBitmap(ps_.hdc, width, height) : nullptr;
    if (!bitmap_) {  // no memory for a buffer: draw straight onto the window
        if (buffer_) DeleteDC(buffer_);
        buffer_ = nullptr;
        return;
    }
    // Kept to be selected back later, since a bitmap must not be deleted while a DC holds it.
    old_bitmap_ = SelectObject(buffer_, bitmap_);
}

// The copy comes before EndPaint, which releases ps_.hdc.
BufferedPaint::~BufferedPaint() {
    if (buffer_) {
        BitBlt(ps_.hdc, ps_.rcPaint.left, ps_.rcPaint.top, ps_.rcPaint.right - ps_.rcPaint.left,
               ps_.rcPaint.bottom - ps_.rcPaint.top, buffer_, 0, 0, SRCCOPY);
        SelectObject(buffer_, old_bitmap_);
        DeleteObject(bitmap_);
        DeleteDC(buffer_);
    }
    EndPaint(window_, &ps_);
}

shell::Rect BufferedPaint::area() const {
    return {ps_.rcPaint.left, ps_.rcPaint.top, ps_.rcPaint.right - ps_.rcPaint.left,
            ps_.rcPaint.bottom - ps_.rcPaint.top};
}

Painter::Painter(const BufferedPaint& paint)
    : dc_(paint.dc()), origin_(paint.origin()), area_(paint.area()) {
    // Without a buffer the paint DC is the window's own: no offset.
    if (dc_ != nullptr && GetObjectType(dc_) != OBJ_MEMDC) origin_ = {0, 0};
    // Text leaves the background already painted behind its letters untouched.
    SetBkMode(dc_, TRANSPARENT);
}

Painter::~Painter() { end_shapes(); }

// Moves origin_ and area_ together, so clipping still matches what shows. With the repainted part
// at y 20 and a shift of 300, origin_.y is 320 and a shape at y 350 lands at 30 in the buffer.
void Painter::shift(int dx, int dy) {
    origin_.x += dx;
    origin_.y += dy;
    area_.x += dx;
    area_.y += dy;
}

// Made on first use and again after end_shapes(), so painting without an outline creates no
// Graphics.
Gdiplus::Graphics& Painter::graphics() {
    if (!graphics_) {
        graphics_ = std::make_unique<Gdiplus::Graphics>(dc_);
        graphics_->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics_->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        graphics_->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    }
    return *graphics_;
}

// GDI+ may hold drawing back; without the flush, later GDI output could end up beneath earlier
// shapes.
void Painter::end_shapes() {
    if (graphics_) {
        graphics_->Flush(Gdiplus::FlushIntentionSync);
        graphics_.reset();
    }
}

Gdiplus::Rect Painter::on_buffer(const shell::Rect& r) const {
    return {r.x - origin_.x, r.y - origin_.y, r.width, r.height};
}

void Painter::fill(const shell::Rect& r, Colour colour) {
    end_shapes();
    RECT box{r.x - origin_.x, r.y - origin_.y, r.right() - origin_.x, r.bottom() - origin_.y};
    HBRUSH brush = CreateSolidBrush(win32::colour(colour));
    FillRect(dc_, &box, brush);
    DeleteObject(brush);
}

namespace {

void add_rounded(Gdiplus::GraphicsPath& path, Gdiplus::RectF r, float radius) {
    // The arc's diameter is held to the shorter side: radius 8 gives 16, but 10 in a box 10 high.
    const float d = std::min(2 * radius, std::min(r.Width, r.Height));
    if (d <= 0) {
        path.AddRectangle(r);
        return;
    }
    // Angles run clockwise from the right, and the path joins one arc to the next with a straight
    // line.
    path.AddArc(r.X, r.Y, d, d, 180, 90);
    path.AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
    path.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
    path.AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
    path.CloseFigure();
}

}  // namespace

namespace {

// A disc of `radius` in `colour`, anti-aliased at its edge (16 samples a pixel), as
// premultiplied pixels: its four quarters are the four corners of a rounded rectangle. Made
// once per radius and colour for the whole run; a handful exist.
class Corners {
  public:
    // The reference stays valid as more are added, because a std::map does not move its entries.
    static const Corners& of(int radius, COLORREF colour) {
        static std::map<std::pair<int, COLORREF>, Corners> made;
        auto found = made.find({radius, colour});
        if (found == made.end())
            found = made.emplace(std::pair{radius, colour}, Corners(radius, colour)).first;
        return found->second;
    }
    HDC dc() const { return dc_; }

    // Takes the handles out of the temporary that of() moves into the map, leaving one holder.
    Corners(Corners&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), bitmap_(std::exchange(other.bitmap_, nullptr)) {}
    Corners(const Corners&) = delete;
    Corners& operator=(const Corners&) = delete;
    Corners& operator=(Corners&&) = delete;
    ~Corners() = default;  // kept to the end of the process

  private:
    Corners(int radius, COLORREF colour) {
        const int side = 2 * radius;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = side;
        // A negative height stores the top row first, so y * side + x counts from the top left.
        info.bmiHeader.biHeight = -side;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // dc_ stays null, which fill_rounded() checks before it blends.
        if (!bitmap_) return;
        auto* pixel = static_cast<std::uint32_t*>(bits);
        const double r2 = static_cast<double>(radius) * radius;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples sit at the centres of a 4 by 4 grid in the pixel: for x 0 and
                        // radius 8 the first lies at -7.875 from the disc's centre.
                        const double dx = x + (sx + 0.5) / 4 - radius;
                        const double dy = y + (sy + 0.5) / 4 - radius;
                        if (dx * dx + dy * dy <= r2) ++inside;
                    }
                // Turns 0 to 16 hits into 0 to 255, rounded: 8 hits give 2048 / 16 = 128, and 16
                // give 255.
                const unsigned alpha = (inside * 255 + 8) / 16;
                // AlphaBlend expects colours already multiplied by alpha: 200 at alpha 128 becomes
                // 100.
                const auto part = [&](unsigned c) { return (c * alpha + 127) / 255; };
                pixel[y * side + x] = (alpha << 24) | (part(GetRValue(colour)) << 16) |
                                      (part(GetGValue(colour)) << 8) | part(GetBValue(colour));
            }
        }
        dc_ = CreateCompatibleDC(nullptr);
        if (dc_) SelectObject(dc_, bitmap_);
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
};

void fill_box(HDC dc, int x, int y, int width, int height, HBRUSH brush) {
    if (width <= 0 || height <= 0) return;
    RECT box{x, y, x + width, y + height};
    FillRect(dc, &box, brush);
}

void blend(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy,
           int source_width, int source_height) {
    // The constant alpha of 255 leaves the pixels' own alpha as the sole weight.
    BLENDFUNCTION how{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(target, x, y, width, height, source, sx, sy, source_width, source_height, how);
}

}  // namespace

void Painter::fill_rounded(const shell::Rect& r, int radius, Colour colour) {
    end_shapes();
    if (r.width <= 0 || r.height <= 0) return;
    // Only the part that shows: a card can be far taller than the area being repainted, and
    // its rounded ends lie outside it then.
    shell::Rect shape = r;
    const int top = area_.y - radius - 2;
    const int bottom = area_.bottom() + radius + 2;
    if (shape.y < top) {
        shape.height -= top - shape.y;
        shape.y = top;
    }
    if (shape.bottom() > bottom) shape.height = bottom - shape.y;
    if (shape.height <= 0) return;
    const int x = shape.x - origin_.x, y = shape.y - origin_.y;
    const int w = shape.width, h = shape.height;
    const COLORREF fill = win32::colour(colour);
    HBRUSH brush = CreateSolidBrush(fill);
    const int c = std::max(0, std::min(radius, std::min(w, h) / 2));
    fill_box(dc_, x, y + c, w, h - 2 * c, brush);  // the middle, side to side
    fill_box(dc_, x + c, y, w - 2 * c, c, brush);  // between the top corners
    fill_box(dc_, x + c, y + h - c, w - 2 * c, c, brush);
    DeleteObject(brush);
    if (c == 0) return;
    const Corners& corners = Corners::of(c, fill);
    if (!corners.dc()) return;
    blend(dc_, x, y, c, c, corners.dc(), 0, 0, c, c);
    blend(dc_, x + w - c, y, c, c, corners.dc(), c, 0, c, c);
    blend(dc_, x, y + h - c, c, c, corners.dc(), 0, c, c, c);
    blend(dc_, x + w - c, y + h - c, c, c, corners.dc(), c, c, c, c);
}

void Painter::outline_rounded(const shell::Rect& r, int radius, int width, Colour colour) {
    if (r.width <= 0 || r.height <= 0 || width <= 0) return;
    const Gdiplus::Rect b = on_buffer(r);
    const float half = width / 2.0f;
    Gdiplus::GraphicsPath path;
    add_rounded(path,
                Gdiplus::RectF(b.X + half, b.Y + half, b.Width - 2 * half, b.Height - 2 * half),
                std::max(0.0f, radius - half));
    Gdiplus::Pen pen(gdiplus_colour(colour), static_cast<float>(width));
    graphics().DrawPath(&pen, &path);
}

void Painter::picture(const Picture* picture, const shell::Rect& r) {
    end_shapes();
    if (!picture || r.width <= 0 || r.height <= 0) return;
    // At its size already (pictures are made at the size they are drawn at): a plain blend.
    blend(dc_, r.x - origin_.x, r.y - origin_.y, r.width, r.height, picture->dc(), 0, 0,
          picture->width(), picture->height());
}

void Painter::text(HFONT font, Colour colour, int x, int y, const std::wstring& line) {
    end_shapes();
    if (line.empty()) return;
    HGDIOBJ old = SelectObject(dc_, font);
    SetTextColor(dc_, win32::colour(colour));
    draw_line(dc_, x - origin_.x, y - origin_.y, line);
    SelectObject(dc_, old);
}

void Painter::lines(HFONT font, Colour colour, int x, int y, int line_height,
                    const std::vector<std::wstring>& lines) {
    end_shapes();
    if (line_height <= 0 || lines.empty()) return;
    const int first = std::max(0, (area_.y - y) / line_height - 1);
    const int last =
        std::min(static_cast<int>(lines.size()) - 1, (area_.bottom() - y) / line_height + 1);
    HGDIOBJ old = SelectObject(dc_, font);
    SetTextColor(dc_, win32::colour(colour));
    for (int i = first; i <= last; ++i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        draw_line(dc_, x - origin_.x, y + i * line_height - origin_.y, line);
    }
    SelectObject(dc_, old);
}

void Painter::wrapped(HFONT font, Colour colour, const shell::Rect& r, const std::wstring& text) {
    end_shapes();
    HGDIOBJ old = SelectObject(dc_, font);
    SetTextColor(dc_, win32::colour(colour));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    const int line_height = static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
    const std::vector<std::wstring> lines = wrap_lines(dc_, text, r.width);
    for (std::size_t i = 0; i < lines.size(); ++i)
        draw_line(dc_, r.x - origin_.x, r.y + static_cast<int>(i) * line_height - origin_.y,
                  lines[i]);
    SelectObject(dc_, old);
}

}  // namespace win32
