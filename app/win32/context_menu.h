// The card's popup menu, "Copy" and "Copy all": a popup window of our own, dark to its border
// and in the window's font (the system's menus bring a light frame). While it is open it
// takes the mouse and the keyboard: a click outside closes it and goes nowhere else, Escape
// closes it, the arrow keys, Enter and Space choose. Each item is a child window named by its
// label, for screen readers.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "accessibility.h"
#include "look.h"
#include "painted_window.h"

namespace win32 {

enum class MenuChoice { None, Copy, CopyAll };

class MenuItemWindow;

class ContextMenu : public PaintedWindow {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroPopupMenu";

    explicit ContextMenu(const Look& look);
    ~ContextMenu() override;

    // Shows the menu at `screen` and returns what was chosen, after the menu is gone.
    MenuChoice choose(HWND owner, POINT screen);

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    void paint(Painter& p, const shell::Rect& area) override;
    long accessible_role() const override { return ROLE_SYSTEM_MENUPOPUP; }

  private:
    void open(HWND owner, POINT screen);
    void close(MenuChoice choice);
    void highlight(int index);
    int item_at(POINT client) const;
    bool key(WPARAM key);

    const Look& look_;
    std::vector<std::unique_ptr<MenuItemWindow>> items_;
    std::vector<shell::Rect> item_rects_;  // where open() put the items
    int highlighted_ = -1;
    bool open_ = false;
    MenuChoice choice_ = MenuChoice::None;
};

}  // namespace win32
