// Opens the real window on the live machine, shows each view in turn and saves a picture of
// the whole window: <outdir>/hardware.png, network.png, diagnostic.png, drivers.png.
// Run it on a display, or on a virtual one: xvfb-run -a -s "-screen 0 1400x1100x24".
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "app/qt/dark_theme.h"
#include "app/qt/tovaro_ultimate_tool.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    qt_window::apply_dark_appearance(application);
    qt_window::TovaroUltimateTool window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "the window did not appear\n");
        return 1;
    }

    const std::vector<std::pair<const char*, std::function<void()>>> shots = {
        {"hardware.png", [&] { window.show_dashboard(); }},
        {"network.png", [&] { window.show_network(); }},
        {"diagnostic.png", [&] { window.show_diagnostic(); }},
        {"drivers.png", [&] { window.show_drivers(); }},
    };
    int failures = 0;
    for (const auto& [name, show] : shots) {
        show();
        QTest::qWait(200);  // layout and paint of the new cards
        const QString path = out.filePath(name);
        if (window.grab().save(path)) {
            std::printf("%s\n", path.toLocal8Bit().constData());
        } else {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
