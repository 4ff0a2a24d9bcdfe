// What the GUI tests read off a window and do to it, written once: its cards, labels and
// buttons found by their object names, a choice from a card's menu, the colour of a picture.
#pragma once

#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "app/qt/tovaro_ultimate_tool.h"

namespace gui {

using qt_window::TovaroUltimateTool;

inline QList<QFrame*> cards_of(const TovaroUltimateTool& window) {
    return window.main_container->widget()->findChildren<QFrame*>("card");
}

// The words a rich-text label shows.
inline QString shown_text(const QLabel* label) {
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

inline QString label_text(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

inline QString colour_of(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->palette().color(QPalette::WindowText).name() : QString();
}

inline QStringList titles_of(const TovaroUltimateTool& window) {
    QStringList titles;
    for (const QFrame* card : cards_of(window)) titles << label_text(card, "lbl_title");
    return titles;
}

inline QString first_title(const TovaroUltimateTool& window) { return titles_of(window).value(0); }

inline QPushButton* menu_button(const TovaroUltimateTool& window, const QString& title) {
    for (auto* button : window.sidebar->findChildren<QPushButton*>("menu_button"))
        if (button->accessibleName() == title) return button;
    return nullptr;
}

inline QPushButton* action_button(const TovaroUltimateTool& window, const QString& text) {
    for (auto* button :
         window.main_container->widget()->findChildren<QPushButton*>("action_button"))
        if (button->accessibleName() == text) return button;
    return nullptr;
}

// Right-click on `card` and choose `action` ("Copy", "Copy all") from its menu, as a user
// does; false when the menu did not open or had no such entry.
inline bool choose_from_card_menu(QFrame* card, const QString& action) {
    bool chosen = false, ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* item : menu->actions())
            if (item->text() == action) {
                item->trigger();
                chosen = true;
            }
        menu->close();
    });
    emit card->customContextMenuRequested(QPoint(10, 10));
    return QTest::qWaitFor([&] { return ran; }) && chosen;
}

// The largest colour saturation of a widget's picture: 0 for a grey or white-on-grey glyph.
inline int max_saturation(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = qMax(best, QColor(image.pixel(x, y)).hsvSaturation());
    return best;
}

}  // namespace gui
