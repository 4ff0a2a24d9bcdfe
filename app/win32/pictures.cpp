#include "pictures.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/emoji_name.h"
#include "wide_text.h"

namespace win32 {

namespace {

const char* status_text(Gdiplus::Status status) {
    switch (status) {
        case Gdiplus::OutOfMemory:
            return "out of memory";
        case Gdiplus::FileNotFound:
            return "file not found";
        case Gdiplus::UnknownImageFormat:
            return "not a picture in a known format";
        case Gdiplus::InvalidParameter:
            return "not a readable picture";
        case Gdiplus::AccessDenied:
            return "access denied";
        case Gdiplus::GdiplusNotInitialized:
            return "GDI+ is not available";
        default:
            return "the picture cannot be read";
    }
}

// A copy drawn at the wanted size: smooth downscaling, and the file is not held open.
std::unique_ptr<Gdiplus::Bitmap> scaled_copy(Gdiplus::Bitmap& source, int width, int height) {
    auto out = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    if (out->GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Graphics g(out.get());
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    Gdiplus::ImageAttributes edges;
    edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);  // no half-transparent seam at the border
    g.DrawImage(&source, Gdiplus::Rect(0, 0, width, height), 0, 0,
                static_cast<INT>(source.GetWidth()), static_cast<INT>(source.GetHeight()),
                Gdiplus::UnitPixel, &edges);
    return out;
}

}  // namespace

std::unique_ptr<Picture> Picture::from(Gdiplus::Bitmap& source) {
    const int width = static_cast<int>(source.GetWidth());
    const int height = static_cast<int>(source.GetHeight());
    if (width <= 0 || height <= 0) return nullptr;
    Gdiplus::BitmapData pixels{};
    Gdiplus::Rect all(0, 0, width, height);
    if (source.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &pixels) !=
        Gdiplus::Ok)
        return nullptr;
    std::unique_ptr<Picture> out(new Picture());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, as GDI+ hands the rows over
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    out->bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    out->dc_ = out->bitmap_ ? CreateCompatibleDC(nullptr) : nullptr;
    if (out->dc_) {
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<BYTE*>(bits) + static_cast<std::size_t>(row) * width * 4,
                        static_cast<const BYTE*>(pixels.Scan0) + row * pixels.Stride,
                        static_cast<std::size_t>(width) * 4);
        out->old_ = SelectObject(out->dc_, out->bitmap_);
        out->width_ = width;
        out->height_ = height;
    }
    source.UnlockBits(&pixels);
    if (!out->dc_) return nullptr;
    return out;
}

Picture::~Picture() {
    if (dc_) {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
}

std::unique_ptr<Picture> load_picture(const std::wstring& path, int width, int height,
                                      std::string* error) {
    const DWORD kind = GetFileAttributesW(path.c_str());
    if (kind == INVALID_FILE_ATTRIBUTES || (kind & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = "logo file not found: " + utf8(path);
        return nullptr;
    }
    Gdiplus::Bitmap source(path.c_str());
    const Gdiplus::Status status = source.GetLastStatus();
    if (status != Gdiplus::Ok || source.GetWidth() == 0 || source.GetHeight() == 0) {
        *error = "cannot load " + utf8(path) + ": " + status_text(status);
        return nullptr;
    }
    auto scaled = scaled_copy(source, std::max(1, width), std::max(1, height));
    auto out = scaled ? Picture::from(*scaled) : nullptr;
    if (!out) *error = "cannot load " + utf8(path) + ": out of memory";
    return out;
}

namespace {

// "EMOJI_1F6E0" for "🛠️": the resource of a text that is one emoji, or nothing.
std::optional<std::wstring> emoji_resource_name(const std::wstring& text) {
    std::string name = shell::emoji_picture_name(utf8(text));
    if (name.empty()) return std::nullopt;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return wide("EMOJI_" + name);
}

}  // namespace

Gdiplus::Bitmap* EmojiPictures::original(const std::wstring& name) const {
    auto found = originals_.find(name);
    if (found != originals_.end()) return found->second.get();
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = resource ? SizeofResource(module, resource) : 0;
    if (bytes && size) {
        // GDI+ reads pictures from a stream; the copy belongs to the stream.
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
        void* target = copy ? GlobalLock(copy) : nullptr;
        if (target) {
            std::memcpy(target, bytes, size);
            GlobalUnlock(copy);
            IStream* stream = nullptr;
            if (SUCCEEDED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
                {
                    // Decoded while the stream lives, kept as a copy of its own.
                    Gdiplus::Bitmap decoded(stream);
                    if (decoded.GetLastStatus() == Gdiplus::Ok)
                        bitmap = scaled_copy(decoded, static_cast<int>(decoded.GetWidth()),
                                             static_cast<int>(decoded.GetHeight()));
                }
                stream->Release();
            } else {
                GlobalFree(copy);
            }
        } else if (copy) {
            GlobalFree(copy);
        }
    }
    Gdiplus::Bitmap* raw = bitmap.get();
    originals_[name] = std::move(bitmap);  // a missing picture is remembered too
    return raw;
}

const Picture* EmojiPictures::picture(const std::wstring& text, int side) const {
    const auto name = emoji_resource_name(text);
    if (!name || side <= 0) return nullptr;
    const auto key = std::make_pair(*name, side);
    auto found = scaled_.find(key);
    if (found != scaled_.end()) return found->second.get();
    Gdiplus::Bitmap* source = original(*name);
    auto scaled = source ? scaled_copy(*source, side, side) : nullptr;
    auto picture = scaled ? Picture::from(*scaled) : nullptr;
    const Picture* raw = picture.get();
    scaled_[key] = std::move(picture);
    return raw;
}

}  // namespace win32
