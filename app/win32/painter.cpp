#include "painter.h"

#include <algorithm>

#include "colours.h"
#include "script_text.h"

namespace win32 {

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
    old_bitmap_ = SelectObject(buffer_, bitmap_);
}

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

layout::Rect BufferedPaint::area() const {
    return {ps_.rcPaint.left, ps_.rcPaint.top, ps_.rcPaint.right - ps_.rcPaint.left,
            ps_.rcPaint.bottom - ps_.rcPaint.top};
}

Painter::Painter(const BufferedPaint& paint)
    : dc_(paint.dc()), origin_(paint.origin()), area_(paint.area()) {
    // Without a buffer the paint DC is the window's own: no offset.
    if (dc_ != nullptr && GetObjectType(dc_) != OBJ_MEMDC) origin_ = {0, 0};
    SetBkMode(dc_, TRANSPARENT);
}

Painter::~Painter() { end_shapes(); }

void Painter::shift(int dx, int dy) {
    origin_.x += dx;
    origin_.y += dy;
    area_.x += dx;
    area_.y += dy;
}

Gdiplus::Graphics& Painter::graphics() {
    if (!graphics_) {
        graphics_ = std::make_unique<Gdiplus::Graphics>(dc_);
        graphics_->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics_->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        graphics_->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    }
    return *graphics_;
}

void Painter::end_shapes() {
    if (graphics_) {
        graphics_->Flush(Gdiplus::FlushIntentionSync);
        graphics_.reset();
    }
}

Gdiplus::Rect Painter::on_buffer(const layout::Rect& r) const {
    return {r.x - origin_.x, r.y - origin_.y, r.width, r.height};
}

void Painter::fill(const layout::Rect& r, const char* colour) {
    end_shapes();
    RECT box{r.x - origin_.x, r.y - origin_.y, r.right() - origin_.x, r.bottom() - origin_.y};
    HBRUSH brush = CreateSolidBrush(win32::colour(colour));
    FillRect(dc_, &box, brush);
    DeleteObject(brush);
}

namespace {

void add_rounded(Gdiplus::GraphicsPath& path, Gdiplus::RectF r, float radius) {
    const float d = std::min(2 * radius, std::min(r.Width, r.Height));
    if (d <= 0) {
        path.AddRectangle(r);
        return;
    }
    path.AddArc(r.X, r.Y, d, d, 180, 90);
    path.AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
    path.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
    path.AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
    path.CloseFigure();
}

}  // namespace

void Painter::fill_rounded(const layout::Rect& r, int radius, const char* colour) {
    if (r.width <= 0 || r.height <= 0) return;
    // Only the part that shows: a card can be far taller than the area being repainted, and
    // its rounded ends lie outside it then.
    layout::Rect shape = r;
    const int top = area_.y - radius - 2;
    const int bottom = area_.bottom() + radius + 2;
    if (shape.y < top) {
        shape.height -= top - shape.y;
        shape.y = top;
    }
    if (shape.bottom() > bottom) shape.height = bottom - shape.y;
    if (shape.height <= 0) return;
    const Gdiplus::Rect b = on_buffer(shape);
    Gdiplus::GraphicsPath path;
    add_rounded(path,
                Gdiplus::RectF(static_cast<float>(b.X), static_cast<float>(b.Y),
                               static_cast<float>(b.Width), static_cast<float>(b.Height)),
                static_cast<float>(radius));
    Gdiplus::SolidBrush brush(gdiplus_colour(colour));
    graphics().FillPath(&brush, &path);
}

void Painter::outline_rounded(const layout::Rect& r, int radius, int width, const char* colour) {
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

void Painter::picture(Gdiplus::Bitmap* bitmap, const layout::Rect& r) {
    if (!bitmap) return;
    const Gdiplus::Rect b = on_buffer(r);
    if (static_cast<int>(bitmap->GetWidth()) == r.width &&
        static_cast<int>(bitmap->GetHeight()) == r.height) {
        graphics().DrawImage(bitmap, b.X, b.Y);  // already at its size: no resampling
    } else {
        graphics().DrawImage(bitmap, b);
    }
}

void Painter::text(HFONT font, const char* colour, int x, int y, const std::wstring& line) {
    end_shapes();
    if (line.empty()) return;
    HGDIOBJ old = SelectObject(dc_, font);
    SetTextColor(dc_, win32::colour(colour));
    draw_line(dc_, x - origin_.x, y - origin_.y, line);
    SelectObject(dc_, old);
}

void Painter::lines(HFONT font, const char* colour, int x, int y, int line_height,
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

void Painter::wrapped(HFONT font, const char* colour, const layout::Rect& r,
                      const std::wstring& text) {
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
