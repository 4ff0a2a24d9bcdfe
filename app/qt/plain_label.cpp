/*
 * Colours widget backgrounds through their palettes and converts button text to and from the
 * shared splitter.
 */
#include "plain_label.h"

#include "app/button_text.h"

namespace qt_window {

void fill(QWidget* widget, shell::Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, qcolor(colour));
    widget->setPalette(palette);
    // Without this, a child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

std::pair<QString, QString> split_icon(const QString& text) {
    const shell::ButtonText parts = shell::split_button_text(text.toStdString());
    return {qs(parts.icon), qs(parts.label)};
}

}  // namespace qt_window
