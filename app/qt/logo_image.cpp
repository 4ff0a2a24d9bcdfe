/*
 * Decodes the logo and scales it to physical pixels; a failed step writes its reason through
 * `error`, which must not be null.
 */
#include "logo_image.h"

#include <QFileInfo>

#include "png_image.h"

namespace qt_window {

QPixmap load_logo(const QString& path, qreal device_pixel_ratio, QString* error) {
    if (!QFileInfo(path).isFile()) {
        *error = QString("logo file not found: %1").arg(path);
        return {};
    }
    QString reason;
    const QImage image = read_png(path, &reason);
    if (image.isNull()) {
        *error = QString("cannot load %1: %2").arg(path, reason);
        return {};
    }
    const QSize device_size(qRound(shell::LOGO_WIDTH * device_pixel_ratio),
                            qRound(shell::LOGO_HEIGHT * device_pixel_ratio));
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(device_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // At ratio 1.5 a 120 x 40 logo holds 180 x 60 pixels; this makes it count as 120 x 40 again.
    pixmap.setDevicePixelRatio(device_pixel_ratio);
    return pixmap;
}

}  // namespace qt_window
