// One card of the content area: its own child window, so a screen reader finds it; its window
// text is the card's text (title, status, content). It draws the rounded panel, the title,
// the status in its colour and the content, and asks its owner for the copy menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "accessibility.h"
#include "app/layout.h"
#include "app/palette.h"
#include "look.h"
#include "painted_window.h"
#include "views/model.h"

namespace win32 {

class CardWindow : public PaintedWindow {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroCard";
    // Right click (or the menu key) at a point on the screen.
    using MenuRequest = std::function<void(const views::Card&, POINT)>;

    CardWindow(HWND content, const Look& look, views::Card card, MenuRequest on_menu);

    shell::CardInput measure();
    // Where the card is in the content (`parts.frame`) and which part of it this window shows;
    // a title or line longer than its room is shortened to it.
    void set_parts(const shell::CardLayout& parts, const shell::Rect& shown);

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    long accessible_role() const override { return ROLE_SYSTEM_STATICTEXT; }

  private:
    void paint(Painter& p, const shell::Rect& area) override;

    const Look& look_;
    views::Card card_;
    std::wstring title_;
    std::wstring status_;
    std::vector<std::wstring> content_;
    int title_width_ = 0;           // measured, whole
    std::vector<int> line_widths_;  // of each content line, whole
    std::wstring shown_title_;      // as drawn: fitted to its room
    std::vector<std::wstring> shown_content_;
    shell::Colour status_colour_;
    shell::CardLayout parts_;
    shell::Rect shown_;
    MenuRequest on_menu_;
};

}  // namespace win32
