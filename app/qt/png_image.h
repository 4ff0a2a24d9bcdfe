// Reading the window's PNG pictures (the logo, the emoji).
#pragma once

#include <QImage>
#include <QString>

namespace qt_window {

// The PNG at `path` (a file, or a ":/" picture compiled in), decoded by libpng; a null image on
// failure, with the reason in `error` when given. Not through Qt's image reader: even told the
// format, it first reads the metadata of every image-format plugin installed, in case one of
// them claims PNG before the built-in handler, and that scan cost the start-up time for nothing.
QImage read_png(const QString& path, QString* error = nullptr);

}  // namespace qt_window
