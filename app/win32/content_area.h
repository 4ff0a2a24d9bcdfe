// The content area (main_container): the current view's cards and action row stacked as the
// layout step says, scrolled vertically with the wheel, the keyboard or its own dark scroll
// bar. The cards and buttons are its child windows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "action_button.h"
#include "app/layout.h"
#include "card_window.h"
#include "look.h"
#include "views/model.h"
#include "window.h"

namespace win32 {

class ContentArea : public Window {
  public:
    static constexpr const wchar_t* CLASS_NAME = L"TovaroContent";
    using ButtonClick = std::function<void(const views::Button&)>;

    ContentArea(HWND parent, const Look& look);
    ~ContentArea() override;

    void add_card(const views::Card& card, CardWindow::MenuRequest on_menu);
    void add_action_row(const views::ActionRow& row, ButtonClick on_click);
    // Destroys every card and button; the scroll position stays (as far as the next view
    // reaches).
    void clear();

    // While a view is built the area neither lays out nor paints after each card.
    void begin_update();
    void end_update();
    // After a change of DPI: every size measured again.
    void remeasure();

    void scroll_to(int offset);
    void scroll_by(int delta) { scroll_to(scroll_ + delta); }
    int scroll() const { return scroll_; }
    // Page, arrow, Home and End keys; false for any other key.
    bool scroll_key(WPARAM key);
    void wheel(int delta);

    std::vector<HWND> buttons() const;
    const layout::ContentLayout& current_layout() const { return layout_; }

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;

  private:
    void relayout();
    void paint();
    void set_thumb_hover(bool on);

    const Look& look_;
    std::vector<std::unique_ptr<CardWindow>> cards_;
    std::vector<layout::CardInput> card_sizes_;
    std::vector<std::unique_ptr<ActionButton>> buttons_;
    std::optional<views::ActionRow> row_;
    std::optional<layout::RowInput> row_sizes_;
    layout::ContentLayout layout_;
    int scroll_ = 0;
    int wheel_rest_ = 0;  // wheel turns too small for a whole pixel yet
    bool updating_ = false;
    bool thumb_hover_ = false;
    std::optional<int> drag_grab_;  // where on the thumb the drag took hold
};

}  // namespace win32
