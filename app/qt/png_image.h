// Reading the window's PNG pictures (the logo, the emoji).
#pragma once

#include <QImage>
#include <QString>

namespace qt_window {

// The PNG at `path`, decoded by Qt itself; a null image on failure, with the reason in `error`
// when given. The format is named rather than guessed: a guessing reader first loads every
// image-format plugin installed (and the libraries behind them) to ask each about the file.
QImage read_png(const QString& path, QString* error = nullptr);

}  // namespace qt_window
