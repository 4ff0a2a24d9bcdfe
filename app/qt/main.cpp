#include "app/controller.h"
#include "app/fatal_failure.h"
#include "app/recorded_source.h"
#include "dark_theme.h"
#include "guarded_application.h"
#include "tovaro_ultimate_tool.h"

namespace {

int run(int argc, char* argv[]) {
    qt_window::GuardedApplication application(argc, argv);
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
    if (application.failed()) return shell::FATAL_FAILURE_STATUS;
    const int status = application.exec();
    return application.failed() ? shell::FATAL_FAILURE_STATUS : status;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        return run(argc, argv);
    } catch (...) {
        // A failure the window could not show (under `ulimit -v`, say): one line and a status.
        return shell::report_fatal_failure();
    }
}
