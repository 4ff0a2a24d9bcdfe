// The dark popup menu of a card, "Copy" and "Copy all", in the window's font. Its items are
// drawn by the program; the owner window passes WM_MEASUREITEM and WM_DRAWITEM on to it.
#pragma once

#include <windows.h>

#include "look.h"

namespace win32 {

enum class MenuChoice { None, Copy, CopyAll };

class ContextMenu {
  public:
    explicit ContextMenu(const Look& look) : look_(look) {}

    // Shows the menu at `screen` and returns what was chosen, after the menu is gone.
    MenuChoice choose(HWND owner, POINT screen);

    // For the owner's window procedure: true when the message was this menu's.
    bool measure(MEASUREITEMSTRUCT& item) const;
    bool draw(const DRAWITEMSTRUCT& item) const;

  private:
    const Look& look_;
};

}  // namespace win32
