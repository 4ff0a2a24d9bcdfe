// The content area (main_container): the current view's cards and action row stacked as the
// layout step says, scrolled with the wheel, the keyboard or its own dark scroll bars (down
// the right side; along the bottom only when the window is too narrow for the action row).
// The cards and buttons are child windows of its viewport.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "accessibility.h"
#include "action_button.h"
#include "app/layout.h"
#include "card_window.h"
#include "look.h"
#include "painted_window.h"
#include "viewport_window.h"
#include "views/model.h"

namespace win32 {

class ContentArea : public PaintedWindow {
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
    // After a change of DPI: every size measured again, the scroll position kept in
    // proportion (`ratio` is the new scale over the old).
    void remeasure(double ratio);

    void scroll_to(int offset, int offset_x);
    void scroll_to(int offset) { scroll_to(offset, scroll_x_); }
    void scroll_by(int delta) { scroll_to(scroll_ + delta, scroll_x_); }
    void scroll_x_by(int delta) { scroll_to(scroll_, scroll_x_ + delta); }
    // Page, arrow, Home and End keys; false for any other key.
    bool scroll_key(WPARAM key);
    // A wheel turn of `delta` (WHEEL_DELTA a notch); sideways for a tilt or with Shift.
    void wheel(int delta, bool sideways);

    std::vector<HWND> buttons() const;
    // Scrolls the least that brings the whole of `button` into view.
    void reveal(HWND button);

  protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    long accessible_role() const override { return ROLE_SYSTEM_PANE; }

  private:
    void relayout();
    void paint(Painter& p, const shell::Rect& area) override;
    enum class Bar { None, Vertical, Horizontal };
    Bar thumb_at(POINT p) const;
    void set_thumb_hover(Bar bar);
    // The thumb under `p` (client coordinates) shows hover, with the leave message asked for.
    void hover_at(POINT p);

    const Look& look_;
    std::unique_ptr<ViewportWindow> viewport_;
    std::vector<std::unique_ptr<CardWindow>> cards_;
    std::vector<shell::CardInput> card_sizes_;
    std::vector<std::unique_ptr<ActionButton>> buttons_;
    std::optional<views::ActionRow> row_;
    std::optional<shell::RowInput> row_sizes_;
    shell::ContentLayout layout_;
    int scroll_ = 0;
    int scroll_x_ = 0;
    int wheel_rest_ = 0;  // wheel turns too small for a whole pixel yet
    bool updating_ = false;
    Bar thumb_hover_ = Bar::None;
    Bar dragging_ = Bar::None;
    int drag_grab_ = 0;  // where along the thumb the drag took hold
};

}  // namespace win32
