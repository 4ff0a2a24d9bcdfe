// The Qt window opening the worst recordings the loader accepts (bench/worst_recordings.h, the
// largest size of each shape; tovaro-report writes the one "as --json writes them"): the time
// to open the file and paint the first view, then each view shown, laid out and painted.
// Goal: each within 2 s.
//   QT_QPA_PLATFORM=offscreen bench_recording_views [FOLDER]   (FOLDER: for the files, /tmp)
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/qt/dark_theme.h"
#include "app/qt/tovaro_ultimate_tool.h"
#include "app/recorded_source.h"
#include "bench/worst_recordings.h"
#include "views/view_table.h"

namespace {

// Lays out and paints the whole window now, as the event loop would next.
void paint_now(QWidget& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.repaint();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    qt_window::apply_dark_appearance(application);
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    const std::string file =
        folder + "/bench-recording-views-" + std::to_string(getpid()) + ".json";
    std::printf("seconds to open and paint, then to show each view (goal: each under 2 s)\n");
    std::printf("%-70s %7s %6s", "shape (largest size)", "MB", "open");
    for (const auto& entry : views::VIEW_TABLE) std::printf(" %10.10s", entry.id.data());
    std::printf("\n");
    for (const auto& shape : bench::worst_recordings(TOVARO_REPORT_EXE, folder)) {
        double mb;
        {
            const std::string bytes = shape.build(4);
            std::ofstream(file, std::ios::binary) << bytes;
            mb = bytes.size() / 1048576.0;
        }
        QElapsedTimer timer;
        timer.start();
        qt_window::TovaroUltimateTool window(shell::recorded_source(file));
        window.show();
        paint_now(window);
        std::printf("%-70.70s %7.2f %6.3f", shape.name, mb, timer.nsecsElapsed() / 1e9);
        for (const auto& entry : views::VIEW_TABLE) {
            timer.restart();
            window.show_view(entry);
            paint_now(window);
            std::printf(" %10.3f", timer.nsecsElapsed() / 1e9);
            std::fflush(stdout);
        }
        std::printf("\n");
        QApplication::processEvents();
    }
    std::remove(file.c_str());
    return 0;
}
