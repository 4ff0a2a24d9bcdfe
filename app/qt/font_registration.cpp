#include "font_registration.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace qt_window {

std::optional<QString> register_font(const QString& path) {
    if (!QFileInfo(path).isFile()) return QString("font file not found: %1").arg(path);
    // Private to this process: Qt's font database holds it, nothing is installed.
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return QString("no font could be loaded from %1").arg(path);
    if (!QFontDatabase::applicationFontFamilies(id).contains(shell::FONT_FAMILY)) {
        QFontDatabase::removeApplicationFont(id);
        return QString("%1 does not provide the family \"%2\"").arg(path, shell::FONT_FAMILY);
    }
    return std::nullopt;
}

}  // namespace qt_window
