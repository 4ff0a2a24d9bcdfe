// The Windows program: the dark appearance first, then the window, then the message loop
// until the window is closed.
// windows.h before the other Windows headers, which need it.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>

#include "app/controller.h"
#include "app/fatal_failure.h"
#include "app/recorded_source.h"
#include "dark_appearance.h"
#include "dpi.h"
#include "gdiplus_session.h"
#include "tovaro_ultimate_tool.h"
#include "wide_text.h"

namespace {

// `tovaro-ultimate-tool.exe FILE` (also how "Open with" starts it): the machine recorded in
// FILE (a report's --json); without an argument, this machine.
shell::Source source_from_command_line() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string file;
    if (arguments && count > 1) file = win32::utf8(arguments[1]);
    if (arguments) LocalFree(arguments);
    return file.empty() ? shell::live_source() : shell::recorded_source(file);
}

}  // namespace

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
            win32::TovaroUltimateTool window(source_from_command_line());
            ShowWindow(window.hwnd(), SW_SHOWNORMAL);
            UpdateWindow(window.hwnd());
            MSG message;
            BOOL got = 0;
            while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
                if (window.translate(message)) continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            // WM_QUIT's status: a window procedure's failure posts FATAL_FAILURE_STATUS.
            if (got == 0) code = static_cast<int>(message.wParam);
        } catch (...) {
            // A failure the window could not show (under a memory limit, say): one line.
            code = shell::report_fatal_failure();
        }
        if (shell::fatal_failure_reported()) code = shell::FATAL_FAILURE_STATUS;
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}
