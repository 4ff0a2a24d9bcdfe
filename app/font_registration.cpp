/*
 * Loads the file into Qt's font database and keeps it only if it provides the expected family.
 */
#include "font_registration.h"

#include <QFontDatabase>
#include <QStringList>

std::optional<QString> register_with_qt(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return QString("no font could be loaded from %1").arg(path);
    if (!QFontDatabase::applicationFontFamilies(id).contains(FONT_FAMILY)) {
        // Unloaded again, so a font of another family does not stay registered after the failure.
        QFontDatabase::removeApplicationFont(id);
        return QString("%1 does not provide the family \"%2\"").arg(path, FONT_FAMILY);
    }
    return std::nullopt;
}
