// Loading the sidebar logo.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <optional>

#include "app/shell.h"

// The PNG read and scaled once to shell::LOGO_WIDTH x shell::LOGO_HEIGHT at
// `device_pixel_ratio`, so it stays sharp on scaled displays, or the reason it could not be.
// Safe on any thread, so the window can read it while it puts itself together.
struct LogoImage {
    QImage image;   // null on failure
    QString error;  // why, on failure
};
LogoImage read_logo(const QString& path, qreal device_pixel_ratio);

// The pixmap of a logo read before, on the user-interface thread: a null pixmap and the reason
// in `error` when it could not be read.
QPixmap logo_pixmap(const LogoImage& read, qreal device_pixel_ratio, QString* error);
