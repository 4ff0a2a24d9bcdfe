// One button of an action row: a picture (when its text begins with an emoji) and a label on
// the button fill. Its window text is the button's whole text.
#pragma once

#include <string>

#include "app/layout.h"
#include "pressable.h"

namespace win32 {

class ActionButton : public Pressable {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroActionButton";

    ActionButton(HWND content, const Look& look, const std::string& text, Command command);

    // The measured parts for the layout step; the picture is a square of the text's height.
    shell::ButtonInput measure(views::Side side) const;
    void set_parts(const shell::ButtonLayout& parts) { parts_ = parts; }

  private:
    void paint(Painter& p, const shell::Rect& area) override;

    std::wstring icon_;
    std::wstring label_;
    shell::ButtonLayout parts_;
};

}  // namespace win32
