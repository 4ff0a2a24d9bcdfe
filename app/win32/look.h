// What every part of the window draws with: the scale of its screen, the fonts at that scale
// and the emoji pictures. The main window owns it and renews it when the DPI changes.
#pragma once

#include <memory>
#include <string>

#include "app/layout.h"
#include "fonts.h"
#include "pictures.h"

namespace win32 {

struct Look {
    Look(std::wstring family, int dpi);
    void set_dpi(int dpi);

    int px(int dip) const { return shell::scaled(dip, scale); }

    std::wstring family;
    int dpi;
    double scale;
    std::unique_ptr<FontSet> fonts;
    EmojiPictures emoji;
};

}  // namespace win32
