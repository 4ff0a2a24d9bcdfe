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
    // Paints at least `area`, the part to repaint, in the window's coordinates.
    virtual void paint(Painter& painter, const shell::Rect& area) = 0;

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace win32
