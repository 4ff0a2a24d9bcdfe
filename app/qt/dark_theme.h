// The dark appearance, set on the application before any window exists.
#pragma once

class QApplication;

void apply_dark_appearance(QApplication& application);
