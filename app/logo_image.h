// Loading the sidebar logo.
#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

// The logo's size on screen, in device-independent pixels.
inline constexpr int LOGO_WIDTH = 120;
inline constexpr int LOGO_HEIGHT = 40;

// Loads the PNG and scales it once to LOGO_WIDTH x LOGO_HEIGHT at `device_pixel_ratio`, so it
// stays sharp on scaled displays. On failure gives a null pixmap and the reason in `error`.
QPixmap load_logo(const QString& path, qreal device_pixel_ratio, QString* error);
