// Pictures drawn with GDI+: the logo from its PNG file, and the colour emoji of the menu and
// the buttons, compiled into the program as RCDATA resources named EMOJI_<code point>.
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

// The PNG at `path` scaled once to `width` x `height`. On failure nullptr and the reason.
std::unique_ptr<Gdiplus::Bitmap> load_picture(const std::wstring& path, int width, int height,
                                              std::string* error);

class EmojiPictures {
  public:
    // The emoji scaled to `side` x `side`, or nullptr when it has no picture.
    Gdiplus::Bitmap* picture(const std::wstring& text, int side) const;
    // After a DPI change every size is new.
    void clear() { scaled_.clear(); }

  private:
    Gdiplus::Bitmap* original(const std::wstring& name) const;

    // A cache: filled as pictures are asked for.
    mutable std::map<std::wstring, std::unique_ptr<Gdiplus::Bitmap>> originals_;
    mutable std::map<std::pair<std::wstring, int>, std::unique_ptr<Gdiplus::Bitmap>> scaled_;
};

}  // namespace win32
