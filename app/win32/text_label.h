// A label of fixed lines in one text kind and colour (the sidebar caption); its window text
// is the label's text.
#pragma once

#include <string>
#include <vector>

#include "accessibility.h"
#include "app/layout.h"
#include "app/palette.h"
#include "look.h"
#include "painted_window.h"

namespace win32 {

class TextLabel : public PaintedWindow {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroLabel";

    TextLabel(HWND parent, const Look& look, const std::wstring& text, TextKind kind,
              shell::Colour colour, shell::Colour background);

    shell::Size size() const { return look_.fonts->measure(kind_, lines_); }

  protected:
    void paint(Painter& p, const shell::Rect& area) override;
    long accessible_role() const override { return ROLE_SYSTEM_STATICTEXT; }

  private:
    const Look& look_;
    std::vector<std::wstring> lines_;
    TextKind kind_;
    shell::Colour colour_;
    shell::Colour background_;
};

}  // namespace win32
