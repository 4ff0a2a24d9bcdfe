/*
 * Delivers events inside a catch-all, so a handler's exception becomes a set flag and an exit
 * status.
 */
#include "guarded_application.h"

#include "app/fatal_failure.h"

namespace qt_window {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        failed_ = true;
        QCoreApplication::exit(shell::report_fatal_failure());
        return false;
    }
}

}  // namespace qt_window
