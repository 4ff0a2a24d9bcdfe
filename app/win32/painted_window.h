// A window that paints every pixel of itself, through a buffer: WM_PAINT becomes paint() on a
// painter over the part to repaint, and WM_ERASEBKGND is answered with nothing erased (a
// window that covers all of itself would only flicker if the system erased first). Each class
// is registered once per process, by its first window.
#pragma once

#include <windows.h>

#include <string>

#include "app/layout.h"
#include "painter.h"
#include "window.h"

namespace win32 {

class PaintedWindow : public Window {
  protected:
    // Registers `class_name` on first use (with the hand cursor for what can be pressed) and
    // creates the window; messages reach handle() from WM_NCCREATE on.
    void create_painted(const wchar_t* class_name, const std::wstring& text, DWORD style,
                        DWORD ex_style, HWND parent, bool hand_cursor = false, int x = 0, int y = 0,
                        int width = 0, int height = 0);

    // Paints at least `area`, the part to repaint, in the window's coordinates.
    virtual void paint(Painter& painter, const layout::Rect& area) = 0;

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace win32
