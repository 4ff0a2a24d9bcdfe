// Per-monitor DPI. The functions came with Windows 10 and _WIN32_WINNT=0x0601 hides them, so
// they are looked up at run time; on older systems the system DPI stands in.
#pragma once

#include <windows.h>

namespace win32 {

inline constexpr int BASE_DPI = 96;

// The DPI the window is shown at (the monitor's, with per-monitor awareness).
int dpi_of(HWND window);
// The DPI before any window exists.
int system_dpi();
// Outer size of a window whose client area is `client`, at `dpi`.
SIZE window_size_for_client(SIZE client, DWORD style, DWORD ex_style, int dpi);
// Makes the process per-monitor aware when the manifest did not (an exe started without it).
void ensure_dpi_awareness();

}  // namespace win32
