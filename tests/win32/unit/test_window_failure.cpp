// No exception leaves a window procedure (under Wine, any that did is a fault the run fails
// on; on Windows it may end the program): whatever a handler throws, one line on standard
// error, the first time only, and WM_QUIT with status 1.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "app/win32/window.h"

namespace {

class ThrowingWindow : public win32::Window {
  public:
    ThrowingWindow(UINT on, std::function<void()> thrower)
        : on_(on), thrower_(std::move(thrower)) {}
    void make() {
        win32::WindowSpec spec;
        spec.class_name = L"TovaroThrowingWindow";
        spec.parent = HWND_MESSAGE;  // a window for messages alone: no display needed
        create(spec);
    }

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message == on_) thrower_();
        return Window::handle(message, wparam, lparam);
    }

  private:
    UINT on_;
    std::function<void()> thrower_;
};

// The WM_QUIT the failure posted: its status, or -1 without one.
int posted_quit() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return -1;
    return static_cast<int>(message.wParam);
}

TEST(WindowFailure, AThrowingHandlerGivesOneLineAndQuits) {
    struct Case {
        const char* what;
        std::function<void()> thrower;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"a std::exception", [] { throw std::runtime_error("broken"); }},
        {"anything else", [] { throw 7; }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThrowingWindow window(WM_APP, c.thrower);
        window.make();
        testing::internal::CaptureStderr();
        EXPECT_EQ(SendMessageW(window.hwnd(), WM_APP, 0, 0), 0);
        const std::string errors = testing::internal::GetCapturedStderr();
        // The first failure is what the person reads; those that follow add nothing.
        EXPECT_EQ(errors, first ? "tovaro-ultimate-tool: not enough memory\n" : "");
        EXPECT_EQ(posted_quit(), 1);
        first = false;
    }
}

TEST(WindowFailure, AWindowWhoseMakingThrowsIsNotMade) {
    ThrowingWindow window(WM_CREATE, [] { throw std::bad_alloc(); });
    EXPECT_THROW(window.make(), std::runtime_error);
    EXPECT_EQ(window.hwnd(), nullptr);
    EXPECT_EQ(posted_quit(), 1);
}

}  // namespace
