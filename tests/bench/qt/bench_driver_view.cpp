// The driver view with many drivers: query (fake connection), compose, lay out and paint.
// Prints the median time for 100, 1,000 and 5,000 driver lines. Goal: under 100 ms at 1,000.
//   QT_QPA_PLATFORM=offscreen bench_driver_view   (or under Xvfb)
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "gui/window_fixture.h"

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    apply_dark_appearance(application);
    std::printf("driver view: query, compose, lay out and paint (median of 15)\n");
    for (int lines : {100, 1000, 5000}) {
        gui::Machine machine;
        auto& drivers = machine.w.classes["Win32_PnPSignedDriver"];
        drivers.clear();
        for (int i = 0; i < lines; ++i) {
            drivers.push_back(sysinfo::Instance{
                {"DeviceName",
                 std::string("PCI Express Root Port ") + std::to_string(i * 7919 % lines)},
                {"DriverVersion", std::string("10.0.22621.") + std::to_string(i % 97)}});
        }
        auto window = machine.window();
        window->show();
        QApplication::processEvents();
        std::vector<double> times;
        for (int run = 0; run < 15; ++run) {
            QElapsedTimer timer;
            timer.start();
            window->show_drivers();
            // Lay out now and paint the whole window now, as the event loop would next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            window->repaint();
            times.push_back(timer.nsecsElapsed() / 1e6);
            QApplication::processEvents();
        }
        std::printf("  %5d lines  %7.2f ms\n", lines, median(times));
    }
    return 0;
}
