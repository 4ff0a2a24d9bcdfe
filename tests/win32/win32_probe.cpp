// What the end-to-end checks ask of a running window from inside Wine, where the answer is
// Windows' own view rather than X's:
//
//   win32_probe.exe names TITLE        the accessible name of the window itself, a
//                                      "main<TAB>name" line, then those of its child windows,
//                                      one "window<TAB>name" line each, then every accessible
//                                      object below the window, "object<TAB>depth<TAB>name"
//   win32_probe.exe clipboard          the clipboard's CF_UNICODETEXT as UTF-8, bytes as they
//                                      are (CR LF kept)
//   win32_probe.exe clear              empties the clipboard, so a check cannot pass on what an
//                                      earlier one copied
//   win32_probe.exe rects TITLE        where Windows has put the window's parts: "dpi<TAB>N",
//                                      "client<TAB>W<TAB>H", then one line per visible child
//                                      window, "CLASS<TAB>X<TAB>Y<TAB>W<TAB>H<TAB>TEXT" in
//                                      client pixels, TEXT the first line of its window text
//   win32_probe.exe shown CLASS TIMEOUT_MS
//                                      waits until a top-level window of CLASS shows (exit 0),
//                                      e.g. the card menu, or the time is up (1)
//   win32_probe.exe size TITLE W H     gives the window a client area of W x H pixels
//   win32_probe.exe show TITLE HOW     maximizes, minimizes or restores the window (HOW is
//                                      max, min or restore), as its frame's buttons do
//   win32_probe.exe repaint TITLE      has the window and all its child windows paint
//                                      themselves whole, now: what a fresh window of its size
//                                      shows, to compare a picture with
//   win32_probe.exe pipe NAME MS       makes the named pipe \\.\pipe\NAME and keeps it open
//                                      for MS milliseconds with no one writing to it, prints
//                                      "ready" once it exists and at the end "connected=0" or
//                                      "connected=1" (whether anything opened it meanwhile)
//   win32_probe.exe first-paint EXE X Y RRGGBB TIMEOUT_MS [ARG]
//                                      starts EXE, waits until its window shows colour RRGGBB
//                                      at client point (X, Y) on the screen, prints
//                                      "first_paint_ms=N peak_working_set_kb=M" (the peak one
//                                      second after that paint), then ends EXE
//
// Exit status 0 on success, 1 when the window or the data is not there, 2 on bad usage.

#include <objidl.h>
#include <oleacc.h>
#include <psapi.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "process_window.h"

namespace {

// Defined here: the constant in mingw's liboleacc.a has a wrong value, so every
// QueryInterface through it fails.
const IID iid_accessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::string utf8(const wchar_t* text, int length = -1) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    if (length < 0 && !out.empty()) out.pop_back();  // the terminator
    return out;
}

void put(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

HWND wait_for_window(const std::wstring& title, DWORD timeout_ms) {
    for (DWORD waited = 0;; waited += 50) {
        HWND hwnd = FindWindowW(nullptr, title.c_str());
        if (hwnd && IsWindowVisible(hwnd)) return hwnd;
        if (waited >= timeout_ms) return nullptr;
        Sleep(50);
    }
}

std::string accessible_name(IAccessible* acc, long child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    BSTR name = nullptr;
    std::string out;
    if (SUCCEEDED(acc->get_accName(id, &name)) && name) {
        out = utf8(name, static_cast<int>(SysStringLen(name)));
        SysFreeString(name);
    }
    return out;
}

BOOL CALLBACK print_child_window(HWND child, LPARAM) {
    if (!IsWindowVisible(child)) return TRUE;
    IAccessible* acc = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(child, OBJID_CLIENT, iid_accessible,
                                             reinterpret_cast<void**>(&acc))) &&
        acc) {
        put("window\t" + accessible_name(acc, CHILDID_SELF));
        acc->Release();
    }
    return TRUE;
}

// Every object below ACC, depth first. Child windows show up here too; depth stops cycles.
void print_tree(IAccessible* acc, int depth) {
    if (depth > 8) return;
    long count = 0;
    if (FAILED(acc->get_accChildCount(&count)) || count <= 0) return;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long got = 0;
    if (FAILED(AccessibleChildren(acc, 0, count, children.data(), &got))) return;
    for (long i = 0; i < got; ++i) {
        VARIANT& v = children[static_cast<size_t>(i)];
        if (v.vt == VT_DISPATCH && v.pdispVal) {
            IAccessible* child = nullptr;
            if (SUCCEEDED(
                    v.pdispVal->QueryInterface(iid_accessible, reinterpret_cast<void**>(&child)))) {
                put("object\t" + std::to_string(depth) + "\t" +
                    accessible_name(child, CHILDID_SELF));
                print_tree(child, depth + 1);
                child->Release();
            }
        } else if (v.vt == VT_I4) {
            put("object\t" + std::to_string(depth) + "\t" + accessible_name(acc, v.lVal));
        }
        VariantClear(&v);
    }
}

int names(const std::wstring& title) {
    HWND hwnd = wait_for_window(title, 30000);
    if (!hwnd) {
        std::fprintf(stderr, "no window titled \"%s\"\n", utf8(title.c_str()).c_str());
        return 1;
    }
    CoInitialize(nullptr);
    IAccessible* acc = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, iid_accessible,
                                             reinterpret_cast<void**>(&acc))) &&
        acc)
        put("main\t" + accessible_name(acc, CHILDID_SELF));
    EnumChildWindows(hwnd, print_child_window, 0);
    if (acc) {
        print_tree(acc, 0);
        acc->Release();
    }
    CoUninitialize();
    return 0;
}

int clipboard() {
    for (int attempt = 0; attempt < 20 && !OpenClipboard(nullptr); ++attempt) Sleep(50);
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) {
        CloseClipboard();
        std::fprintf(stderr, "no text on the clipboard\n");
        return 1;
    }
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    std::string out = text ? utf8(text) : std::string();
    GlobalUnlock(data);
    CloseClipboard();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

int clear_clipboard() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(nullptr)) {
            const bool emptied = EmptyClipboard() != FALSE;
            CloseClipboard();
            return emptied ? 0 : 1;
        }
        Sleep(50);
    }
    std::fprintf(stderr, "the clipboard cannot be opened\n");
    return 1;
}

struct RectsOf {
    HWND top;
};

BOOL CALLBACK print_child_rect(HWND child, LPARAM param) {
    if (!IsWindowVisible(child)) return TRUE;
    const HWND top = reinterpret_cast<RectsOf*>(param)->top;
    wchar_t class_name[64] = {};
    GetClassNameW(child, class_name, 64);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
    text = text.substr(0, text.find_first_of(L"\r\n"));
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
    put(utf8(class_name) + "\t" + std::to_string(r.left) + "\t" + std::to_string(r.top) + "\t" +
        std::to_string(r.right - r.left) + "\t" + std::to_string(r.bottom - r.top) + "\t" +
        utf8(text.c_str()));
    return TRUE;
}

int rects(const std::wstring& title) {
    HWND hwnd = wait_for_window(title, 30000);
    if (!hwnd) {
        std::fprintf(stderr, "no window titled \"%s\"\n", utf8(title.c_str()).c_str());
        return 1;
    }
    // Wine has one DPI for the whole screen, its LogPixels.
    HDC dc = GetDC(hwnd);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(hwnd, dc);
    RECT client;
    GetClientRect(hwnd, &client);
    put("dpi\t" + std::to_string(dpi));
    put("client\t" + std::to_string(client.right) + "\t" + std::to_string(client.bottom));
    RectsOf of{hwnd};
    EnumChildWindows(hwnd, print_child_rect, reinterpret_cast<LPARAM>(&of));
    return 0;
}

struct Shown {
    const wchar_t* class_name;
    bool found;
};

BOOL CALLBACK find_shown(HWND hwnd, LPARAM param) {
    auto* want = reinterpret_cast<Shown*>(param);
    wchar_t class_name[64] = {};
    GetClassNameW(hwnd, class_name, 64);
    if (IsWindowVisible(hwnd) && std::wcscmp(class_name, want->class_name) == 0) {
        want->found = true;
        return FALSE;
    }
    return TRUE;
}

int wait_shown(const wchar_t* class_name, DWORD timeout_ms) {
    for (DWORD waited = 0;; waited += 20) {
        Shown shown{class_name, false};
        EnumWindows(find_shown, reinterpret_cast<LPARAM>(&shown));
        if (shown.found) return 0;
        if (waited >= timeout_ms) return 1;
        Sleep(20);
    }
}

int set_client_size(const std::wstring& title, int width, int height) {
    HWND hwnd = wait_for_window(title, 30000);
    if (!hwnd) return 1;
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

int show(const std::wstring& title, const std::wstring& how) {
    HWND hwnd = wait_for_window(title, 30000);
    const int command = how == L"max"       ? SW_MAXIMIZE
                        : how == L"min"     ? SW_MINIMIZE
                        : how == L"restore" ? SW_RESTORE
                                            : -1;
    if (command < 0) return 2;
    if (!hwnd) return 1;
    ShowWindow(hwnd, command);
    return 0;
}

int repaint(const std::wstring& title) {
    HWND hwnd = wait_for_window(title, 30000);
    if (!hwnd) return 1;
    RedrawWindow(hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 0;
}

int pipe(const std::wstring& name, DWORD ms) {
    const std::wstring path = L"\\\\.\\pipe\\" + name;
    HANDLE pipe = CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot make %s: error %lu\n", utf8(path.c_str()).c_str(),
                     GetLastError());
        return 1;
    }
    OVERLAPPED waiting{};
    waiting.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool connected =
        ConnectNamedPipe(pipe, &waiting) == 0 && GetLastError() == ERROR_PIPE_CONNECTED;
    put("ready");
    std::fflush(stdout);
    if (!connected) connected = WaitForSingleObject(waiting.hEvent, ms) == WAIT_OBJECT_0;
    put(connected ? "connected=1" : "connected=0");
    CancelIo(pipe);
    CloseHandle(waiting.hEvent);
    CloseHandle(pipe);
    return 0;
}

using win32_test::find_process_window;
using win32_test::ProcessWindow;

int first_paint(int argc, wchar_t** argv) {
    if (argc < 7) return 2;
    const std::wstring exe = argv[2];
    const int x = _wtoi(argv[3]);
    const int y = _wtoi(argv[4]);
    const unsigned long rgb = std::wcstoul(argv[5], nullptr, 16);
    const COLORREF want = RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    const DWORD timeout_ms = static_cast<DWORD>(_wtoi(argv[6]));
    std::wstring cmd = L"\"" + exe + L"\"";
    if (argc > 7) cmd += std::wstring(L" ") + argv[7];

    LARGE_INTEGER freq, start, now;
    QueryPerformanceFrequency(&freq);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        std::fprintf(stderr, "cannot start %s: error %lu\n", utf8(exe.c_str()).c_str(),
                     GetLastError());
        return 1;
    }
    HDC screen = GetDC(nullptr);
    ProcessWindow found{pi.dwProcessId, nullptr};
    double ms = -1;
    for (;;) {
        QueryPerformanceCounter(&now);
        const double elapsed = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                               static_cast<double>(freq.QuadPart);
        if (elapsed > timeout_ms) break;
        if (!found.hwnd) EnumWindows(find_process_window, reinterpret_cast<LPARAM>(&found));
        if (found.hwnd) {
            POINT p{x, y};
            ClientToScreen(found.hwnd, &p);
            if (GetPixel(screen, p.x, p.y) == want) {
                ms = elapsed;
                break;
            }
        }
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    int status = 1;
    if (ms >= 0) {
        Sleep(1000);
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc);
        std::printf("first_paint_ms=%.1f peak_working_set_kb=%llu\n", ms,
                    static_cast<unsigned long long>(pmc.PeakWorkingSetSize / 1024));
        status = 0;
    } else {
        std::fprintf(stderr, "no colour %06lx at (%d, %d) within %lu ms\n", rgb, x, y, timeout_ms);
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Physical pixels and the true DPI, as the window itself sees them: a probe left unaware of
    // the DPI would be given scaled coordinates.
    SetProcessDPIAware();
    int status = 2;
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"names" && argc == 3)
        status = names(argv[2]);
    else if (command == L"clipboard" && argc == 2)
        status = clipboard();
    else if (command == L"clear" && argc == 2)
        status = clear_clipboard();
    else if (command == L"rects" && argc == 3)
        status = rects(argv[2]);
    else if (command == L"shown" && argc == 4)
        status = wait_shown(argv[2], static_cast<DWORD>(_wtoi(argv[3])));
    else if (command == L"size" && argc == 5)
        status = set_client_size(argv[2], _wtoi(argv[3]), _wtoi(argv[4]));
    else if (command == L"show" && argc == 4)
        status = show(argv[2], argv[3]);
    else if (command == L"repaint" && argc == 3)
        status = repaint(argv[2]);
    else if (command == L"pipe" && argc == 4)
        status = pipe(argv[2], static_cast<DWORD>(_wtoi(argv[3])));
    else if (command == L"first-paint")
        status = first_paint(argc, argv);
    if (status == 2)
        std::fprintf(
            stderr,
            "usage: win32_probe names TITLE | clipboard | clear | rects TITLE | "
            "shown CLASS TIMEOUT_MS | size TITLE W H | show TITLE max|min|restore | "
            "repaint TITLE | pipe NAME MS | first-paint EXE X Y RRGGBB TIMEOUT_MS [ARG]\n");
    std::fflush(stdout);
    return status;
}
