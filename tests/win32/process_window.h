// The visible top-level window of a process, for the probe and the benchmarks that drive the
// real window from inside Wine.
#pragma once

#include <windows.h>

namespace win32_test {

struct ProcessWindow {
    DWORD pid;
    HWND hwnd;
};

// An EnumWindows callback: stops at the first visible top-level window of `want->pid`.
inline BOOL CALLBACK find_process_window(HWND hwnd, LPARAM param) {
    auto* want = reinterpret_cast<ProcessWindow*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == want->pid && IsWindowVisible(hwnd) && !GetParent(hwnd)) {
        want->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace win32_test
