#include "sidebar.h"

#include "app/palette.h"
#include "painter.h"

namespace win32 {

Sidebar::Sidebar(HWND parent) {
    create({.class_name = CLASS_NAME,
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
            .ex_style = WS_EX_CONTROLPARENT,
            .parent = parent});
}

void Sidebar::paint(Painter& p, const shell::Rect& area) { p.fill(area, SIDEBAR_BG); }

}  // namespace win32
