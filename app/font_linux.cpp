#include <QFileInfo>
#include <QFontDatabase>

#include "font_registration.h"

std::optional<QString> register_font(const QString& path) {
    if (!QFileInfo(path).isFile()) return QString("font file not found: %1").arg(path);
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return QString("no font could be loaded from %1").arg(path);
    if (!QFontDatabase::applicationFontFamilies(id).contains(FONT_FAMILY)) {
        QFontDatabase::removeApplicationFont(id);
        return QString("%1 does not provide the family \"%2\"").arg(path, FONT_FAMILY);
    }
    return std::nullopt;
}
