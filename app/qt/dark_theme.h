// The dark appearance, set on the application before any window exists.
#pragma once

class QApplication;

namespace qt_window {

void apply_dark_appearance(QApplication& application);

}  // namespace qt_window
