// The short notice over the bottom of the content area when a tool cannot be opened. Its text
// wraps to the room there, so it is never cut off; it goes after a few seconds and never
// takes a click.
#pragma once

#include <string>

#include "accessibility.h"
#include "app/layout.h"
#include "look.h"
#include "painted_window.h"

namespace win32 {

class HintWindow : public PaintedWindow {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroHint";

    HintWindow(HWND parent, const Look& look);

    // Shows `text` over `content_area` (coordinates of the parent).
    void show(const std::wstring& text, const shell::Rect& content_area);
    // Places it again for a new area (resize, DPI), when shown.
    void place(const shell::Rect& content_area);
    bool shown() const { return hwnd() && IsWindowVisible(hwnd()); }

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    void paint(Painter& p, const shell::Rect& area) override;
    long accessible_role() const override { return ROLE_SYSTEM_ALERT; }

  private:
    const Look& look_;
    std::wstring text_;
};

}  // namespace win32
