// The short notice over the bottom of the content area when a tool cannot be opened (or a
// recording was changed after it was recorded). Rich
// text: it wraps inside the content area and shows the button's emoji as its picture. It
// hides itself after a few seconds (its timer is the child "launch_hint_timer").
#pragma once

#include <QLabel>
#include <string>

class QTimer;

namespace qt_window {

class LaunchHint : public QLabel {
  public:
    LaunchHint(const QFont& font, QWidget* parent);

    // "Could not open <button>: <reason>" inside `area` (in the parent's coordinates).
    void show_failure(const std::string& button_text, const std::string& reason, const QRect& area);
    // A notice of the window's own, as plain text, in the same place.
    void show_notice(const std::string& text, const QRect& area);

  private:
    void show_html(const QString& html, const QRect& area);

    QTimer* timer_ = nullptr;
};

}  // namespace qt_window
