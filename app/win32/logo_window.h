// The sidebar logo: the picture at 120 x 40 (scaled to the screen), or the green text logo
// when the picture could not be loaded. Its window text, "tovaro", is its accessible name.
#pragma once

#include <memory>
#include <string>

#include "accessibility.h"
#include "app/layout.h"
#include "look.h"
#include "painted_window.h"
#include "pictures.h"

namespace win32 {

class LogoWindow : public PaintedWindow {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroLogo";

    // Loads the picture; on failure `error` holds why and the text logo stands in.
    LogoWindow(HWND sidebar, const Look& look, const std::wstring& picture, std::string* error);

    bool is_picture() const { return picture_ != nullptr; }
    shell::Size size() const;
    // After a change of DPI the picture is scaled again from its file.
    void rescale();

  protected:
    long accessible_role() const override {
        return picture_ ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_STATICTEXT;
    }

  private:
    void paint(Painter& p, const shell::Rect& area) override;

    const Look& look_;
    std::wstring path_;
    std::unique_ptr<Picture> picture_;
};

}  // namespace win32
