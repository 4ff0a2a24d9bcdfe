// The small pieces every part of the window builds with: Qt text from ours, plain-text labels,
// filled backgrounds, and a leading emoji split from its words.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <string>
#include <utility>

#include "app/palette.h"
#include "colours.h"
#include "text_label.h"

namespace qt_window {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// A plain-text label: no rich-text detection, no selection (both cost time on long reports),
// its text laid out once.
template <class Label = TextLabel>
QLabel* plain_label(const QString& text, const QFont& font, shell::Colour colour, QWidget* parent) {
    auto* label = new Label(parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, qcolor(colour));
    label->setPalette(palette);
    label->setText(text);
    return label;
}

// Paints the widget's background in one colour.
void fill(QWidget* widget, shell::Colour colour);

// "💻 About this computer" -> {"💻", "About this computer"}: a leading emoji is drawn apart
// from the words, by the rule both windows share.
std::pair<QString, QString> split_icon(const QString& text);

}  // namespace qt_window
