/*
 * Answers DPI questions through user32 functions looked up by name, falling back when one is
 * absent or fails: from the window's DPI to the system's, then the screen device context's, and
 * last BASE_DPI. Each lookup sits in a function static, so it is made once per process.
 */
#include "dpi.h"

namespace win32 {

namespace {

template <class Function>
Function user32_function(const char* name) {
    // user32 is already loaded because this code imports from it, so the handle takes no reference
    // and needs no release.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForSystemFn = UINT(WINAPI*)();
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SetProcessDpiAwarenessContextFn = BOOL(WINAPI*)(HANDLE);
using GetThreadDpiAwarenessContextFn = HANDLE(WINAPI*)();
using AreDpiAwarenessContextsEqualFn = BOOL(WINAPI*)(HANDLE, HANDLE);

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _UNAWARE, hidden by _WIN32_WINNT as well.
const HANDLE PER_MONITOR_AWARE_V2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
const HANDLE UNAWARE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

int screen_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : BASE_DPI;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : BASE_DPI;
}

}  // namespace

int dpi_of(HWND window) {
    static const auto get = user32_function<GetDpiForWindowFn>("GetDpiForWindow");
    if (get && window) {
        // GetDpiForWindow gives 0 for an invalid handle, which then falls through to the system
        // DPI.
        const UINT dpi = get(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return system_dpi();
}

int system_dpi() {
    static const auto get = user32_function<GetDpiForSystemFn>("GetDpiForSystem");
    if (get) {
        const UINT dpi = get();
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return screen_dpi();
}

SIZE window_size_for_client(SIZE client, DWORD style, DWORD ex_style, int dpi) {
    static const auto adjust =
        user32_function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
    // The frame grows outward from a client area at 0,0, so left and top turn negative. For 800 by
    // 600 with edges of 8 and a top of 31, the result is 816 by 639. FALSE means no menu bar.
    RECT r{0, 0, client.cx, client.cy};
    if (!adjust || !adjust(&r, style, FALSE, ex_style, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&r, style, FALSE, ex_style);
    return {r.right - r.left, r.bottom - r.top};
}

// Has to run before any window is created, since Windows fixes the process's awareness early and
// refuses later changes.
void ensure_dpi_awareness() {
    static const auto current =
        user32_function<GetThreadDpiAwarenessContextFn>("GetThreadDpiAwarenessContext");
    static const auto equal =
        user32_function<AreDpiAwarenessContextsEqualFn>("AreDpiAwarenessContextsEqual");
    static const auto set =
        user32_function<SetProcessDpiAwarenessContextFn>("SetProcessDpiAwarenessContext");
    if (!set) {
        SetProcessDPIAware();  // Windows 7 and 8: system aware is the best there is
        return;
    }
    if (current && equal && !equal(current(), UNAWARE)) return;  // the manifest already did
    set(PER_MONITOR_AWARE_V2);
}

}  // namespace win32
