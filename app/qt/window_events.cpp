// What the main window does with input and paint events of its parts: presses on menu labels,
// Enter on buttons, the painted surfaces and focus rings, a dropped recording.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>

#include "app/recorded_source.h"
#include "surfaces.h"
#include "tovaro_ultimate_tool.h"

namespace qt_window {

namespace {

bool is_activation_key(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !key.isAutoRepeat() &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The one local file a drag carries, as bytes of its name; empty for anything else.
QByteArray dropped_file(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : QByteArray();
}

}  // namespace

void TovaroUltimateTool::dragEnterEvent(QDragEnterEvent* event) {
    if (!dropped_file(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TovaroUltimateTool::dropEvent(QDropEvent* event) {
    const QByteArray file = dropped_file(event->mimeData());
    if (file.isEmpty()) return;
    event->acceptProposedAction();
    open_source(shell::recorded_source(std::string_view(file.constData(), file.size())));
}

bool TovaroUltimateTool::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // A left press on a menu entry's icon or title opens its view at once, as the free
            // area does on the click.
            auto found = label_commands_.find(watched);
            const auto* press = static_cast<QMouseEvent*>(event);
            if (found == label_commands_.end() || press->button() != Qt::LeftButton) break;
            const auto* button = static_cast<QWidget*>(watched);
            for (const QLabel* label : button->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (!label->geometry().contains(press->position().toPoint())) continue;
                // Copied: the command rebuilds the view, and nothing may pull the map from under
                // it.
                const std::function<void()> command = found->second;
                command();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
            // Enter and Return activate a focused menu entry or action button, as Space does.
            if (auto* button = qobject_cast<QPushButton*>(watched);
                button && is_activation_key(*static_cast<QKeyEvent*>(event))) {
                button->click();
                return true;
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == main_container) centralWidget()->update();
            break;
        case QEvent::Paint:
            if (const Surface surface = surface_of(watched); surface != Surface::None) {
                paint_surface(static_cast<QWidget*>(watched), surface);
                return true;  // in place of the style's drawing; the labels paint on top
            }
            // The content area's focus ring, drawn in the 20 px margin around it so that it
            // moves nothing inside.
            if (watched == centralWidget() && main_container->hasFocus())
                paint_content_focus_ring(centralWidget(), main_container->geometry());
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace qt_window
