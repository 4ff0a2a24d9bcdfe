/*
 * Rejects a path that is no file before Qt loads it.
 */
#include <QFileInfo>

#include "font_registration.h"

std::optional<QString> register_font(const QString& path) {
    if (!QFileInfo(path).isFile()) return QString("font file not found: %1").arg(path);
    return register_with_qt(path);
}
