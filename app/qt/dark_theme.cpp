/*
 * Switches the application to the Fusion style and then gives it one palette, so widgets that set
 * no colours of their own come out dark. Window, card, sidebar and accent colours come from shared
 * constants; the disabled grey and the bevel shades are literals here.
 */
#include "dark_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "app/shell.h"

namespace qt_window {

void apply_dark_appearance(QApplication& application) {
    // Fusion draws the same on every platform and follows the palette fully.
    application.setStyle(QStyleFactory::create("Fusion"));
    QPalette dark;
    const QColor white(TEXT_WHITE);
    const QColor disabled("#7f7f7f");
    dark.setColor(QPalette::Window, QColor(BG_DARK));
    dark.setColor(QPalette::WindowText, white);
    dark.setColor(QPalette::Base, QColor(CARD_BG));
    dark.setColor(QPalette::AlternateBase, QColor(SIDEBAR_BG));
    dark.setColor(QPalette::ToolTipBase, QColor(CARD_BG));
    dark.setColor(QPalette::ToolTipText, white);
    dark.setColor(QPalette::PlaceholderText, disabled);
    dark.setColor(QPalette::Text, white);
    dark.setColor(QPalette::Button, QColor(BUTTON_FILL));
    dark.setColor(QPalette::ButtonText, white);
    dark.setColor(QPalette::BrightText, QColor(TOVARO_RED));
    dark.setColor(QPalette::Link, QColor(TOVARO_GREEN));
    dark.setColor(QPalette::Highlight, QColor(TOVARO_GREEN));
    dark.setColor(QPalette::HighlightedText, QColor(BG_DARK));
    dark.setColor(QPalette::Light, QColor("#3a3a3a"));
    dark.setColor(QPalette::Midlight, QColor("#303030"));
    dark.setColor(QPalette::Mid, QColor("#262626"));
    dark.setColor(QPalette::Dark, QColor("#101010"));
    dark.setColor(QPalette::Shadow, QColor("#000000"));
    // setColor without a group writes the active, inactive and disabled groups alike. The grey
    // must therefore come after the white above, which would otherwise overwrite it and leave
    // disabled texts looking enabled.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    application.setPalette(dark);
}

}  // namespace qt_window
