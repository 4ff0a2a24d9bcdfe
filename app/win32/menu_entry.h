// One entry of the sidebar menu: picture and title drawn inside one child window, so hover and
// clicks cover the whole entry. Its window text is the title.
#pragma once

#include <string>

#include "pressable.h"

namespace win32 {

class MenuEntry : public Pressable {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroMenuEntry";

    MenuEntry(HWND sidebar, const Look& look, std::wstring icon, std::wstring title,
              Command command);

  private:
    void paint(Painter& p, const shell::Rect& area) override;

    std::wstring icon_;
    std::wstring title_;
};

}  // namespace win32
