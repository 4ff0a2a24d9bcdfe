#include "dark_appearance.h"

namespace win32 {

namespace {

bool dark = false;

using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

constexpr DWORD USE_IMMERSIVE_DARK_MODE = 20;
constexpr DWORD USE_IMMERSIVE_DARK_MODE_BEFORE_20H1 = 19;

// By full path from the system directory, never from the program's folder or the search path.
HMODULE load_system_library(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n + 1 + lstrlenW(name) >= MAX_PATH) return nullptr;
    lstrcatW(path, L"\\");
    lstrcatW(path, name);
    return LoadLibraryW(path);
}

}  // namespace

void set_dark_appearance() { dark = true; }

bool dark_appearance() { return dark; }

void apply_dark_frame(HWND window) {
    if (!dark || !window) return;
    // Loaded on demand: the program imports only what every Windows has at start-up.
    static HMODULE dwm = load_system_library(L"dwmapi.dll");
    static const auto set = dwm ? reinterpret_cast<DwmSetWindowAttributeFn>(reinterpret_cast<void*>(
                                      GetProcAddress(dwm, "DwmSetWindowAttribute")))
                                : nullptr;
    if (!set) return;
    const BOOL on = TRUE;
    if (FAILED(set(window, USE_IMMERSIVE_DARK_MODE, &on, sizeof(on))))
        set(window, USE_IMMERSIVE_DARK_MODE_BEFORE_20H1, &on, sizeof(on));
}

}  // namespace win32
