#include <QApplication>
#include <memory>

#include "app/controller.h"
#include "app/recorded_source.h"
#include "dark_theme.h"
#include "tovaro_ultimate_tool.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName("tovaro-ultimate-tool");
    // Lets docks and Wayland compositors match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName("io.github.tovaro.UltimateTool");
    // Dark before any window exists, so nothing ever flashes light.
    qt_window::apply_dark_appearance(application);
    // `tovaro-ultimate-tool FILE`: the machine recorded in FILE (a report's --json). Qt has
    // taken its own options out of argv by now.
    qt_window::TovaroUltimateTool window(argc > 1 ? shell::recorded_source(argv[1])
                                                  : shell::live_source());
    window.show();
    return application.exec();
}
