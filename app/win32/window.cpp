#include "window.h"

#include <stdexcept>

#include "accessibility.h"
#include "app/fatal_failure.h"

namespace win32 {

Window::~Window() {
    if (hwnd_) {
        // The link is cut before DestroyWindow, whose messages would otherwise call handle() on an
        // object whose derived parts are already gone.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        HWND gone = hwnd_;
        hwnd_ = nullptr;
        DestroyWindow(gone);
    }
}

namespace {

void register_class(const wchar_t* class_name, bool hand_cursor, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(instance, class_name, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // What a window draws depends on its size (rounded corners, parts at its right end): after
    // any change of size all of it is painted again, never the system's copy of the old
    // picture with only the uncovered strip new.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, hand_cursor ? IDC_HAND : IDC_ARROW);
    wc.lpszClassName = class_name;
    wc.hIcon = LoadIconW(instance, L"IDI_APPLICATION_ICON");
    if (!RegisterClassExW(&wc)) throw std::runtime_error("cannot register a window class");
}

}  // namespace

void Window::create(const WindowSpec& spec) {
    register_class(spec.class_name, spec.hand_cursor, &Window::procedure);
    HWND made = CreateWindowExW(spec.ex_style, spec.class_name, spec.text.c_str(), spec.style,
                                spec.x, spec.y, spec.width, spec.height, spec.parent, nullptr,
                                GetModuleHandleW(nullptr), this);
    if (!made) throw std::runtime_error("cannot create a window");
}

shell::Rect Window::client_box() const {
    RECT client{};
    if (hwnd_) GetClientRect(hwnd_, &client);
    return {0, 0, client.right, client.bottom};
}

void Window::move(const shell::Rect& to) {
    if (hwnd_) MoveWindow(hwnd_, to.x, to.y, to.width, to.height, TRUE);
}

void Window::set_text(const std::wstring& text) {
    if (hwnd_) SetWindowTextW(hwnd_, text.c_str());
}

void Window::invalidate() {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Window::track_mouse_leave() {
    if (!hwnd_) return;
    TRACKMOUSEEVENT armed{sizeof(armed), TME_QUERY, nullptr, 0};
    // A request already pending for this window is left alone.
    if (TrackMouseEvent(&armed) && (armed.dwFlags & TME_LEAVE) && armed.hwndTrack == hwnd_) return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, HOVER_DEFAULT};
    TrackMouseEvent(&track);
}

LRESULT Window::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_GETOBJECT) {
        if (const long role = accessible_role())
            if (const LRESULT object = accessible_object(hwnd_, wparam, lparam, role))
                return object;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT Window::dispatch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        // The system destroyed the window (its parent went): the object lives on without it.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    return self->handle(message, wparam, lparam);
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    try {
        return dispatch(hwnd, message, wparam, lparam);
    } catch (...) {
        // The system cannot carry an exception through its own code (Windows may end the
        // program for it): one line, and the message loop ends with the failure's status.
        PostQuitMessage(shell::report_fatal_failure());
        // A window whose making failed is not made.
        return message == WM_CREATE ? -1 : 0;
    }
}

}  // namespace win32
