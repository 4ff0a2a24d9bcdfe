// Time from process start to the first painted frame: the program's window on the hardware
// report against a minimal styled window of the same size that paints one line of text in the
// program's font, so both pay what any window with text pays (font configuration, the first
// font engine). Runs both many times, alternating, and prints the medians and the median of
// the ratios of each pair. Needs a display (Xvfb).
//
//   bench_first_paint [runs] [RECORDING]  measure (default 21 runs of each); with a recording
//                              (a report's --json) also the window opening it, against the
//                              live start (goal: no later)
//   bench_first_paint app      one run of the window; prints the monotonic time of its paint
//   bench_first_paint minimal  the same for the minimal window
//   bench_first_paint recorded RECORDING  the same for the window opening RECORDING
#include <time.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/qt/colours.h"
#include "app/qt/dark_theme.h"
#include "app/qt/font_registration.h"
#include "app/qt/resource_path.h"
#include "app/qt/tovaro_ultimate_tool.h"
#include "app/recorded_source.h"
#include "app/shell.h"

namespace {

using namespace qt_window;

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Quits right after the first paint of `watched` has been flushed, printing the time then.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget* watched) { watched->installEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: runs once the whole frame has been painted and handed to the display.
            QTimer::singleShot(0, [] {
                std::printf("%lld\n", monotonic_ns());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

int run_window(int argc, char* argv[], bool minimal, const char* recording = nullptr) {
    const long long entered = monotonic_ns();
    QApplication application(argc, argv);
    std::fprintf(stderr, "application object in %.1f ms\n", (monotonic_ns() - entered) / 1e6);
    apply_dark_appearance(application);
    if (minimal) {
        QMainWindow window;
        window.setWindowTitle("minimal");
        window.resize(1150, 1000);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, qcolor(shell::BG_DARK));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        // One line in the program's font, registered and set up as the window does it.
        QString family = shell::FONT_FAMILY;
        if (register_font(resource_path(shell::FONT_FILE))) family = shell::FONT_FALLBACK;
        QFont font(family);
        font.setPixelSize(shell::FONT_CARD_CONTENT);
        font.setHintingPreference(QFont::PreferNoHinting);
        auto* central = new QLabel("Total RAM: 16 GB");
        central->setFont(font);
        central->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        window.setCentralWidget(central);
        FirstPaint probe(central);
        window.show();
        return application.exec();
    }
    const long long before = monotonic_ns();
    TovaroUltimateTool window(recording ? shell::recorded_source(recording) : shell::live_source());
    // Where the time goes, for whoever tunes start-up.
    std::fprintf(stderr, "window built in %.1f ms\n", (monotonic_ns() - before) / 1e6);
    FirstPaint probe(window.main_container->widget());
    window.show();
    return application.exec();
}

// Milliseconds from just before the process is started to its first painted frame.
double measure(const QString& self, const char* mode, const QString& argument = {}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const long long start = monotonic_ns();
    child.start(self, argument.isEmpty() ? QStringList{mode} : QStringList{mode, argument});
    if (!child.waitForFinished(30000)) {
        child.kill();
        return -1;
    }
    const long long painted =
        QString::fromUtf8(child.readAllStandardOutput()).trimmed().toLongLong();
    return painted > 0 ? (painted - start) / 1e6 : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "app") == 0) return run_window(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "minimal") == 0) return run_window(argc, argv, true);
    if (argc > 2 && std::strcmp(argv[1], "recorded") == 0)
        return run_window(argc, argv, false, argv[2]);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    measure(self, "app");  // warm the file cache for both
    measure(self, "minimal");
    std::vector<double> app_ms, minimal_ms, ratios;
    for (int i = 0; i < runs; ++i) {
        const double a = measure(self, "app");
        const double m = measure(self, "minimal");
        if (a < 0 || m < 0) {
            std::fprintf(stderr, "run %d failed (is there a display?)\n", i + 1);
            return 1;
        }
        app_ms.push_back(a);
        minimal_ms.push_back(m);
        ratios.push_back(a / m);
    }
    const double a = median(app_ms), m = median(minimal_ms);
    std::printf("first painted frame, median of %d runs each (process start to paint):\n", runs);
    std::printf("  minimal window, one line of text  %7.1f ms\n", m);
    std::printf("  hardware report                   %7.1f ms\n", a);
    std::printf("  median ratio of the pairs         %7.2f (goal: at most 1.25)\n", median(ratios));
    if (argc > 2) {
        const QString recording = QString::fromLocal8Bit(argv[2]);
        std::vector<double> live_ms, recorded_ms, recorded_ratios;
        for (int i = 0; i < runs; ++i) {
            const double l = measure(self, "app");
            const double r = measure(self, "recorded", recording);
            if (l < 0 || r < 0) return 1;
            live_ms.push_back(l);
            recorded_ms.push_back(r);
            recorded_ratios.push_back(r / l);
        }
        std::printf("  live start                        %7.1f ms\n", median(live_ms));
        std::printf("  the window opening the recording  %7.1f ms\n", median(recorded_ms));
        std::printf("  median ratio, recording to live   %7.2f (goal: at most 1.00)\n",
                    median(recorded_ratios));
    }
    return 0;
}
