#include <QApplication>

#include "dark_theme.h"
#include "tovaro_ultimate_tool.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName("tovaro-ultimate-tool");
    // Lets docks and Wayland compositors match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName("io.github.tovaro.UltimateTool");
    // Dark before any window exists, so nothing ever flashes light.
    qt_window::apply_dark_appearance(application);
    qt_window::TovaroUltimateTool window;
    window.show();
    return application.exec();
}
