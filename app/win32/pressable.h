// What menu entries and action buttons share: a real child window that the keyboard reaches
// (Tab), that Enter and Space activate, that shows hover, press and keyboard focus, and that
// runs its command on a click anywhere inside it. Its window text is its accessible name.
#pragma once

#include <functional>
#include <string>

#include "accessibility.h"
#include "look.h"
#include "painted_window.h"

namespace win32 {

class Pressable : public PaintedWindow {
  public:
    using Command = std::function<void()>;

  protected:
    Pressable(const Look& look, Command command) : look_(look), command_(std::move(command)) {}
    void create_child(const wchar_t* class_name, const std::wstring& name, HWND parent);

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    long accessible_role() const override { return ROLE_SYSTEM_PUSHBUTTON; }

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_ && (hovered_ || keyboard_press_); }
    bool focused() const { return hwnd() && GetFocus() == hwnd(); }

    const Look& look_;

  private:
    void set_hovered(bool on);
    // The pointer is over this window now (not over another window in front of it).
    bool pointer_inside() const;
    void activate();

    Command command_;
    bool hovered_ = false;
    bool pressed_ = false;
    bool keyboard_press_ = false;
};

}  // namespace win32
