/*
 * Paints cards, buttons and focus rings directly onto widgets. An object's name selects its
 * Surface, which picks colours and corner radius; hover, press and focus are read from the button
 * at each paint.
 */
#include "surfaces.h"

#include <QPainter>
#include <QPushButton>

#include "app/shell.h"
#include "colours.h"

namespace qt_window {

using namespace shell;

// The match is exact: a renamed "menu_button" from create_menu_button would become None.
Surface surface_of(const QObject* object) {
    const QString& name = object->objectName();
    if (name == QLatin1String("card")) return Surface::Card;
    if (name == QLatin1String("menu_button")) return Surface::MenuEntry;
    if (name == QLatin1String("action_button")) return Surface::ActionButton;
    return Surface::None;
}

void paint_surface(QWidget* widget, Surface surface) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box = QRectF(widget->rect());
    if (surface == Surface::Card) {
        painter.setBrush(qcolor(CARD_BG));
        painter.drawRoundedRect(box, CARD_RADIUS, CARD_RADIUS);
        return;
    }
    // Everything but Card is taken as a QPushButton, so callers must not pass None.
    const auto* button = static_cast<QPushButton*>(widget);
    const int radius = surface == Surface::MenuEntry ? MENU_RADIUS : ACTION_BUTTON_RADIUS;
    QColor fill;  // none: transparent
    if (surface == Surface::MenuEntry) {
        if (button->underMouse()) fill = qcolor(BUTTON_FILL);
    } else {
        // Pressed is tested first because a held button is normally under the mouse too.
        fill = qcolor(button->isDown()       ? BUTTON_PRESSED
                      : button->underMouse() ? BUTTON_HOVER
                                             : BUTTON_FILL);
    }
    if (fill.isValid()) {
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
    }
    if (button->hasFocus()) {
        // The pen straddles its path: a 2 px ring moves in by 1 px to stay inside the widget, its
        // radius shrinking to match.
        const qreal half = FOCUS_RING_WIDTH / 2.0;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(qcolor(FOCUS_MARK), FOCUS_RING_WIDTH));
        painter.drawRoundedRect(box.adjusted(half, half, -half, -half), radius - half,
                                radius - half);
    }
}

void paint_content_focus_ring(QWidget* central, const QRect& area) {
    QPainter painter(central);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(qcolor(FOCUS_MARK), FOCUS_RING_WIDTH));
    painter.setBrush(Qt::NoBrush);
    // Half the pen plus the gap leaves exactly the gap between `area` and the ring's inner edge.
    const qreal out = FOCUS_RING_WIDTH / 2.0 + CONTENT_FOCUS_RING_GAP;
    painter.drawRoundedRect(QRectF(area).adjusted(-out, -out, out, out), CONTENT_RADIUS,
                            CONTENT_RADIUS);
}

}  // namespace qt_window
