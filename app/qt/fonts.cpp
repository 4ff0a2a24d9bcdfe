#include "fonts.h"

#include <QStringList>

namespace qt_window {

QFont font_of(const QString& family, shell::TextKind kind, bool with_emoji) {
    const shell::TextStyle style = shell::text_style(kind);
    QFont font(family);
    // Emoji are taken from the colour font before any monochrome fallback (DejaVu has a
    // plain gear, for one).
    if (with_emoji) font.setFamilies({family, QString(EMOJI_FAMILY)});
    font.setPixelSize(style.pixels);
    font.setBold(style.bold);
    // The font carries no hinting instructions, so hinting would run FreeType's autohinter on
    // every glyph of every size at start-up; unhinted text looks the same at these sizes.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace qt_window
