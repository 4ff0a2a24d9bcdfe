// The dark appearance. The window draws its own dark parts (scroll bar, menu, buttons); what
// the system draws for it, the title bar and frame, is asked to be dark as well.
#pragma once

#include <windows.h>

namespace win32 {

// Called first in main, before any window exists: every top-level window made afterwards
// gets a dark frame from apply_dark_frame.
void set_dark_appearance();
bool dark_appearance();

// A dark title bar on Windows 10 20H1 and later (earlier builds used attribute 19); older
// systems and Wine ignore the request.
void apply_dark_frame(HWND window);

}  // namespace win32
