// What a screen reader learns about our child windows: the system's own object for the window,
// with the name taken from the window text exactly (the system's would drop every "&" as a
// mnemonic mark, turning "MODEL & MAINBOARD" into "MODEL  MAINBOARD") and a role that says
// what the window is (the system calls every window of an unknown class just "client").
// Push buttons also get their default action, which clicks them.
#pragma once

#include <oleacc.h>
#include <windows.h>

namespace win32 {

// Posted to a window whose default action a screen reader asked for.
inline constexpr UINT WM_ACCESSIBLE_ACTION = WM_APP + 1;

// The answer to WM_GETOBJECT for `role` (an oleacc ROLE_SYSTEM_ value), or 0 when the request
// is not for the window's client object (DefWindowProc answers it then).
LRESULT accessible_object(HWND window, WPARAM wparam, LPARAM lparam, long role);

}  // namespace win32
