// A thin owner of one HWND: the object creates the window, receives its messages through
// handle(), and destroys it with itself. No failure leaves a window procedure: whatever a
// handler throws ends the program (shell::report_fatal_failure: one line on standard error,
// then WM_QUIT with its status) and the message counts as handled.
#pragma once

#include <windows.h>

#include <string>

#include "app/layout.h"

namespace win32 {

// What a window is made as. Its class is registered on first use.
struct WindowSpec {
    const wchar_t* class_name = nullptr;
    std::wstring text{};
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;
    bool hand_cursor = false;  // for what can be pressed
    int x = 0, y = 0, width = 0, height = 0;
};

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND hwnd() const { return hwnd_; }
    void move(const shell::Rect& to);
    void set_text(const std::wstring& text);
    void invalidate();
    // The whole client area, {0, 0, width, height}: what a window paints.
    shell::Rect client_box() const;

  protected:
    // Registers the class once per process (this procedure, the arrow or hand cursor, no
    // background brush: every window paints all of itself) and creates the window; messages
    // reach handle() from WM_NCCREATE on.
    void create(const WindowSpec& spec);

    // Asks for WM_MOUSELEAVE unless this window already has it coming. Called on every mouse
    // move over a window that shows hover: the system drops the request by itself (a capture,
    // another window's request, a click that rebuilt the view), and a hover that no leave
    // message ends would stay on for good.
    void track_mouse_leave();

    virtual LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    // What the window is to a screen reader (an oleacc ROLE_SYSTEM_ value); 0 leaves the
    // system's answer.
    virtual long accessible_role() const { return 0; }

  private:
    // Every window's procedure: dispatch() inside the one guard.
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT dispatch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    HWND hwnd_ = nullptr;
};

// The cursor position of a mouse message.
inline POINT message_point(LPARAM lparam) {
    return {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}

}  // namespace win32
