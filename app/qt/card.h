// A card: its title and status on one line, its content below, on a rounded dark fill; a
// context menu copies the card or the whole view.
#pragma once

#include <QString>
#include <functional>

#include "views/model.h"

class QFrame;
class QWidget;

namespace qt_window {

// A card inside `parent`. `window` paints its fill (its event filter) and owns its menu;
// `copy_all` copies the whole view.
QFrame* build_card(const views::Card& card, const QString& font_family, QWidget* parent,
                   QWidget* window, std::function<void()> copy_all);

}  // namespace qt_window
