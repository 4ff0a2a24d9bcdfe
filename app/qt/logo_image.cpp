#include "logo_image.h"

#include <QFileInfo>
#include <QImageReader>

LogoImage read_logo(const QString& path, qreal device_pixel_ratio) {
    if (!QFileInfo(path).isFile()) return {{}, QString("logo file not found: %1").arg(path)};
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) return {{}, QString("cannot load %1: %2").arg(path, reader.errorString())};
    const QSize device_size(qRound(shell::LOGO_WIDTH * device_pixel_ratio),
                            qRound(shell::LOGO_HEIGHT * device_pixel_ratio));
    return {image.scaled(device_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), {}};
}

QPixmap logo_pixmap(const LogoImage& read, qreal device_pixel_ratio, QString* error) {
    if (read.image.isNull()) {
        *error = read.error;
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(read.image);
    pixmap.setDevicePixelRatio(device_pixel_ratio);
    return pixmap;
}
