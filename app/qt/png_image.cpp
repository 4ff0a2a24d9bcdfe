#include "png_image.h"

#include <QImageReader>

namespace qt_window {

QImage read_png(const QString& path, QString* error) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull() && error) *error = reader.errorString();
    return image;
}

}  // namespace qt_window
