/*
 * Gives the whole application its dark look through Qt's style and palette, so that whatever Qt
 * draws by itself matches the window. The one function sets the style, fills a local palette from
 * the shared colours and hands it over at the end.
 */
#include "dark_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "app/palette.h"
#include "colours.h"

namespace qt_window {

using namespace shell;

void apply_dark_appearance(QApplication& application) {
    // Fusion draws the same on every platform and follows the palette fully.
    application.setStyle(QStyleFactory::create("Fusion"));
    // Setting a role without naming a group sets it for active, inactive and disabled widgets
    // alike.
    QPalette dark;
    const QColor white = qcolor(TEXT_WHITE);
    const QColor disabled = qcolor(DISABLED_TEXT);
    dark.setColor(QPalette::Window, qcolor(BG_DARK));
    dark.setColor(QPalette::WindowText, white);
    dark.setColor(QPalette::Base, qcolor(CARD_BG));
    dark.setColor(QPalette::AlternateBase, qcolor(SIDEBAR_BG));
    dark.setColor(QPalette::ToolTipBase, qcolor(CARD_BG));
    dark.setColor(QPalette::ToolTipText, white);
    dark.setColor(QPalette::PlaceholderText, disabled);
    dark.setColor(QPalette::Text, white);
    dark.setColor(QPalette::Button, qcolor(BUTTON_FILL));
    dark.setColor(QPalette::ButtonText, white);
    dark.setColor(QPalette::BrightText, qcolor(TOVARO_RED));
    dark.setColor(QPalette::Link, qcolor(TOVARO_GREEN));
    dark.setColor(QPalette::Highlight, qcolor(TOVARO_GREEN));
    dark.setColor(QPalette::HighlightedText, qcolor(BG_DARK));
    dark.setColor(QPalette::Light, qcolor(BEVEL_LIGHT));
    dark.setColor(QPalette::Midlight, qcolor(BEVEL_MIDLIGHT));
    dark.setColor(QPalette::Mid, qcolor(BEVEL_MID));
    dark.setColor(QPalette::Dark, qcolor(BEVEL_DARK));
    dark.setColor(QPalette::Shadow, qcolor(BEVEL_SHADOW));
    // Has to come after the settings above: each of those also writes the disabled group and would
    // turn this grey back to white.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    // The application takes a copy, so a colour set on the local palette after this would have no
    // effect.
    application.setPalette(dark);
}

}  // namespace qt_window
