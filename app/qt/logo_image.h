// Loading the sidebar logo.
#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

#include "app/shell.h"

namespace qt_window {

// Loads the PNG and scales it once to shell::LOGO_WIDTH x shell::LOGO_HEIGHT at
// `device_pixel_ratio`, so it stays sharp on scaled displays. On failure gives a null pixmap and
// the reason in `error`.
QPixmap load_logo(const QString& path, qreal device_pixel_ratio, QString* error);

}  // namespace qt_window
