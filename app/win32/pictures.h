// Pictures: the logo from its PNG file, and the colour emoji of the menu and the buttons,
// compiled into the program as RCDATA resources named EMOJI_<code point>. GDI+ decodes and
// scales each once; what is kept is a GDI bitmap at the size it is drawn at, which painting
// only blends in (AlphaBlend), with no GDI+ at paint time.
#pragma once

// windows.h, then objidl.h (IStream and friends), then gdiplus.h.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace win32 {

// Premultiplied 32-bit pixels in a GDI bitmap, selected into a memory DC of its own.
class Picture {
  public:
    // A copy of `source`, nullptr when GDI has no memory for it.
    static std::unique_ptr<Picture> from(Gdiplus::Bitmap& source);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    HDC dc() const { return dc_; }

  private:
    Picture() = default;
    int width_ = 0, height_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// The PNG at `path` scaled once to `width` x `height`. On failure nullptr and the reason.
std::unique_ptr<Picture> load_picture(const std::wstring& path, int width, int height,
                                      std::string* error);

class EmojiPictures {
  public:
    // The emoji scaled to `side` x `side`, or nullptr when it has no picture.
    const Picture* picture(const std::wstring& text, int side) const;
    // After a DPI change every size is new.
    void clear() { scaled_.clear(); }

  private:
    Gdiplus::Bitmap* original(const std::wstring& name) const;

    // A cache: filled as pictures are asked for.
    mutable std::map<std::wstring, std::unique_ptr<Gdiplus::Bitmap>> originals_;
    mutable std::map<std::pair<std::wstring, int>, std::unique_ptr<Picture>> scaled_;
};

}  // namespace win32
