#include "logo_image.h"

#include <QFileInfo>
#include <QImageReader>

QPixmap load_logo(const QString& path, qreal device_pixel_ratio, QString* error) {
    if (!QFileInfo(path).isFile()) {
        *error = QString("logo file not found: %1").arg(path);
        return {};
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        *error = QString("cannot load %1: %2").arg(path, reader.errorString());
        return {};
    }
    const QSize device_size(qRound(shell::LOGO_WIDTH * device_pixel_ratio),
                            qRound(shell::LOGO_HEIGHT * device_pixel_ratio));
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(device_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(device_pixel_ratio);
    return pixmap;
}
