// The program's QApplication: no exception leaves an event handler. Qt cannot carry one
// through its own code, so a handler that throws (std::bad_alloc under `ulimit -v`, while a
// large recording opens, say) ends the program with one line and a status instead.
#pragma once

#include <QApplication>

namespace qt_window {

class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // Delivers the event; whatever its handler throws is written once
    // (shell::report_fatal_failure) and every event loop ends with the failure's status.
    bool notify(QObject* receiver, QEvent* event) override;

    // Whether a handler has failed: a failure before exec() (while the window is made and
    // shown) has no loop to end, so whoever calls exec() asks first.
    bool failed() const { return failed_; }

  private:
    bool failed_ = false;
};

}  // namespace qt_window
