// Time of a view switch in the real window: starts the program, waits for its first paint,
// then clicks "Driver Information" and "Hardware Information" in turn, each time timing from
// the click until the screen shows the new view (the driver view's scroll bar appears at the
// right of the content area; the hardware view has none). Prints one line per switch and
// the medians.
//   bench_view_switch.exe EXE [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/win32/process_window.h"

namespace {

constexpr COLORREF BG_DARK = RGB(0x12, 0x12, 0x12);
constexpr COLORREF CARD_BG = RGB(0x1e, 0x1e, 0x1e);
// Client points at 96 DPI: the first card, the scroll bar's thumb at the top of the content
// area, and the free right part of the menu entries (0: hardware, 3: drivers).
constexpr POINT FIRST_CARD{700, 31};
constexpr POINT SCROLL_THUMB{1126, 60};
POINT menu_entry(int index) { return POINT{215, 135 + 55 * index + 22}; }

using win32_test::find_process_window;
using win32_test::ProcessWindow;

double now_ms() {
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

// Waits until the client point shows (or, with `differ`, no longer shows) the colour.
double wait_colour(HWND top, POINT at, COLORREF colour, bool differ, double since) {
    HDC screen = GetDC(nullptr);
    POINT p = at;
    ClientToScreen(top, &p);
    double ms = -1;
    while (now_ms() - since < 20000) {
        const bool same = GetPixel(screen, p.x, p.y) == colour;
        if (same != differ) {
            ms = now_ms() - since;
            break;
        }
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    return ms;
}

// A click as the entry receives it: press and release on the child window under the point.
void click(HWND top, POINT at) {
    HWND target = top;
    POINT p = at;
    for (;;) {
        HWND child = ChildWindowFromPointEx(target, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == target) break;
        MapWindowPoints(target, child, &p, 1);
        target = child;
    }
    const LPARAM where = MAKELPARAM(p.x, p.y);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(target, WM_LBUTTONUP, 0, where);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_view_switch.exe EXE [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 10;
    std::wstring cmd = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(argv[1], cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        std::fprintf(stderr, "cannot start the program: error %lu\n", GetLastError());
        return 1;
    }
    ProcessWindow found{pi.dwProcessId, nullptr};
    const double start = now_ms();
    while (!found.hwnd && now_ms() - start < 60000) {
        EnumWindows(find_process_window, reinterpret_cast<LPARAM>(&found));
        Sleep(10);
    }
    int status = 1;
    std::vector<double> to_drivers, to_hardware;
    if (found.hwnd && wait_colour(found.hwnd, FIRST_CARD, CARD_BG, false, start) >= 0) {
        Sleep(500);  // settled: the first paint is not part of a switch
        status = 0;
        for (int i = 0; i < rounds && status == 0; ++i) {
            double t = now_ms();
            click(found.hwnd, menu_entry(3));
            const double drivers = wait_colour(found.hwnd, SCROLL_THUMB, BG_DARK, true, t);
            Sleep(300);
            t = now_ms();
            click(found.hwnd, menu_entry(0));
            const double hardware = wait_colour(found.hwnd, SCROLL_THUMB, BG_DARK, false, t);
            Sleep(300);
            if (drivers < 0 || hardware < 0) {
                std::fprintf(stderr, "round %d: the view did not change\n", i + 1);
                status = 1;
                break;
            }
            std::printf(
                "switch %d: to the driver view %.1f ms, back to the hardware view %.1f ms\n", i + 1,
                drivers, hardware);
            to_drivers.push_back(drivers);
            to_hardware.push_back(hardware);
        }
    } else {
        std::fprintf(stderr, "the window did not paint\n");
    }
    if (status == 0)
        std::printf(
            "Median of %d: to the driver view %.1f ms (goal < 100), back to the hardware view "
            "%.1f ms\n",
            rounds, median(to_drivers), median(to_hardware));
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return status;
}
