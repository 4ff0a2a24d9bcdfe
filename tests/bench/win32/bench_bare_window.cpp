// The yardstick of the window benchmarks: the least a Win32 window of the same kind does. It
// registers the same private font, opens a 1150x1000 client area on the window background and
// paints, in one WM_PAINT, a card-coloured panel where the real window's first card sits and
// one line of text in that font. Nothing else: no WMI, no GDI+, no child windows.
// Built a second time with TOVARO_BENCH_READS_REPORT as bench_bare_window_report.exe, which
// first composes the hardware report from WMI as the real window does and paints none of
// it: the difference to the real window is then the window's own cost.
//
//   bench_bare_window.exe [TITLE]

#include <windows.h>

#include <cstdlib>
#include <string>

#ifdef TOVARO_BENCH_READS_REPORT
#include <memory>

#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "views/views.h"
#endif

namespace {

constexpr COLORREF BG_DARK = RGB(0x12, 0x12, 0x12);
constexpr COLORREF CARD_BG = RGB(0x1e, 0x1e, 0x1e);
constexpr COLORREF WHITE = RGB(0xff, 0xff, 0xff);
// Where the real window's first card lies at 96 DPI: right of the 240 px sidebar, inside the
// 20 px content margin and the card's 5/8 px margins.
constexpr RECT FIRST_CARD{265, 28, 1125, 160};

HFONT font;

std::wstring exe_dir() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

// The same places the program looks in: ../share/tovaro-ultimate-tool, then beside the exe.
const wchar_t* register_font() {
    for (const wchar_t* rel :
         {L"..\\share\\tovaro-ultimate-tool\\TovaroOrvel_Rg.ttf", L"TovaroOrvel_Rg.ttf"}) {
        std::wstring path = exe_dir() + rel;
        if (AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) > 0) return L"Tovaro Orvel";
    }
    return L"Segoe UI";
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT, as the real window does
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            HBRUSH bg = CreateSolidBrush(BG_DARK);
            FillRect(dc, &client, bg);
            DeleteObject(bg);
            HBRUSH card = CreateSolidBrush(CARD_BG);
            FillRect(dc, &FIRST_CARD, card);
            DeleteObject(card);
            HGDIOBJ old = SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, WHITE);
            const wchar_t line[] = L"HARDWARE INFORMATION";
            TextOutW(dc, FIRST_CARD.left + 25, FIRST_CARD.top + 20, line, lstrlenW(line));
            SelectObject(dc, old);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const wchar_t* family = register_font();
#ifdef TOVARO_BENCH_READS_REPORT
    sysinfo::NamespaceConnections connections = sysinfo::open_connections();
    std::unique_ptr<sysinfo::OsFacts> os = sysinfo::live_os_facts();
    const std::vector<views::Card> report = views::hardware_view(
        {connections.w.get(), connections.w_root.get(), connections.w_storage.get(), os.get()});
#endif
    font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       family);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"BenchBareWindow";
    RegisterClassExW(&wc);

    const std::wstring title = __argc > 1 ? __wargv[1] : L"bare window";
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, 1150, 1000};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, title.c_str(), style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, nullptr);
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return 0;
}
