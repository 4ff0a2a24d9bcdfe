// The visible part of the content area, beside its scroll bars: the cards and buttons are its
// children, so a card wider or taller than the view is cut off at the viewport's edge and
// never covers a bar. The keyboard focus it is given goes on to the content area.
#pragma once

#include "accessibility.h"
#include "painted_window.h"

namespace win32 {

class ViewportWindow : public PaintedWindow {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroViewport";

    explicit ViewportWindow(HWND content);

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    void paint(Painter& p, const shell::Rect& area) override;
    long accessible_role() const override { return ROLE_SYSTEM_PANE; }
};

}  // namespace win32
