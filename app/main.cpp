#include <QApplication>

#include "dark_theme.h"
#include "tovaro_ultimate_tool.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName("tovaro-ultimate-tool");
    // Dark before any window exists, so nothing ever flashes light.
    apply_dark_appearance(application);
    TovaroUltimateTool window;
    window.show();
    return application.exec();
}
