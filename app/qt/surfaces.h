// The rounded fills of cards and buttons and the focus rings, painted in place of the style's
// own drawing (the window's event filter calls these): palettes cannot round corners, and
// style sheets on the containers would be matched against every widget inside them at
// start-up.
#pragma once

#include <QRect>

class QObject;
class QWidget;

namespace qt_window {

enum class Surface { None, Card, MenuEntry, ActionButton };

// Which surface a widget is, by its object name.
Surface surface_of(const QObject* object);

// The fill and, for a focused button, the focus ring.
void paint_surface(QWidget* widget, Surface surface);

// The content area's focus ring, drawn on `central` in the margin around `area`, so that it
// moves nothing inside.
void paint_content_focus_ring(QWidget* central, const QRect& area);

}  // namespace qt_window
