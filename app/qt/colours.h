// The palette's colours as Qt takes them.
#pragma once

#include <QColor>
#include <QString>

#include "app/palette.h"

namespace qt_window {

inline QColor qcolor(shell::Colour colour) {
    return QColor(colour.red(), colour.green(), colour.blue());
}

// "#83b81a", for a style sheet.
inline QString css(shell::Colour colour) { return qcolor(colour).name(); }

}  // namespace qt_window
