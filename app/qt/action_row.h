// A row of action buttons under a view's cards: left buttons, a stretch, right buttons.
#pragma once

#include <QString>
#include <functional>

#include "views/model.h"

class QFrame;
class QObject;
class QWidget;

namespace qt_window {

// The row inside `parent`. `painter` paints the buttons (its event filter) and answers Enter;
// `on_click` is given the button pressed.
QFrame* build_action_row(const views::ActionRow& row, const QString& font_family, QWidget* parent,
                         QObject* painter, std::function<void(const views::Button&)> on_click);

}  // namespace qt_window
