// The Windows program: the dark appearance first, then the window, then the message loop
// until the window is closed.
#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <exception>

#include "dark_appearance.h"
#include "dpi.h"
#include "gdiplus_session.h"
#include "tovaro_ultimate_tool.h"

int main() {
    // The warning lines reach a pipe or a file at once, even if the program is ended early.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    win32::set_dark_appearance();
    win32::ensure_dpi_awareness();
    // The window's thread is a single-threaded apartment, as a thread with windows should be;
    // the WMI client works in it too.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = 0;
    {
        win32::GdiplusSession gdiplus;
        try {
            win32::TovaroUltimateTool window;
            ShowWindow(window.hwnd(), SW_SHOWNORMAL);
            UpdateWindow(window.hwnd());
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                if (window.translate(message)) continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "tovaro-ultimate-tool cannot start: %s\n", error.what());
            code = 1;
        }
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}
