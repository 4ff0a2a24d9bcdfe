// The sidebar: a plain panel in SIDEBAR_BG that holds the logo, the menu entries (which it
// owns) and the caption.
#pragma once

#include <memory>
#include <vector>

#include "accessibility.h"
#include "menu_entry.h"
#include "painted_window.h"

namespace win32 {

class Sidebar : public PaintedWindow {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroSidebar";

    explicit Sidebar(HWND parent);

    void add_entry(std::unique_ptr<MenuEntry> entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::unique_ptr<MenuEntry>>& entries() const { return entries_; }

  protected:
    void paint(Painter& p, const shell::Rect& area) override;
    long accessible_role() const override { return ROLE_SYSTEM_PANE; }

  private:
    std::vector<std::unique_ptr<MenuEntry>> entries_;
};

}  // namespace win32
