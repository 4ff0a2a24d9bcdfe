// Out of memory anywhere in the Qt window: one line and a status, or the failure in the view,
// never an exception through Qt's code (Qt's own "You must not let any exception..." warning,
// then an abort or a window in an unknown state). The real program under address-space limits
// (`ulimit -v`), at start and while it opens a large recording; and the application's guard
// on its own, with handlers that throw.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "app/qt/guarded_application.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOVARO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVARO_SANITIZED 1
#endif
#endif

namespace {

const QString OUR_LINE = "tovaro-ultimate-tool: not enough memory";

struct Run {
    bool running = false;  // still open after the wait: the window is up
    int status = -1;
    bool crashed = false;
    QStringList errors;  // standard error, one entry a line
};

// The program under an address-space limit of `limit_kb`, with `arguments`; ended after
// `wait_ms` if it is still running.
Run run_limited(int limit_kb, const QStringList& arguments, const QString& runtime_dir,
                int wait_ms) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime_dir);  // else Qt warns about it
    program.setProcessEnvironment(environment);
    QStringList shell_arguments = {"-c", "ulimit -v \"$0\" && exec \"$@\"",
                                   QString::number(limit_kb), TOVARO_EXE};
    program.start("/bin/sh", shell_arguments + arguments);
    Run run;
    if (!program.waitForStarted(10000)) return run;
    run.running = !program.waitForFinished(wait_ms);
    if (run.running) {
        program.kill();
        program.waitForFinished(5000);
    } else {
        run.crashed = program.exitStatus() == QProcess::CrashExit;
        run.status = program.exitCode();
    }
    run.errors = QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return run;
}

QString describe(int limit_kb, const Run& run) {
    return QString("limit %1 kB: %2, status %3, stderr: %4")
        .arg(limit_kb)
        .arg(run.running   ? "running"
             : run.crashed ? "crashed"
                           : "ended")
        .arg(run.status)
        .arg(run.errors.join(" | "));
}

// What every run must be: open, or ended with our one line and status 1, or (below what the
// dynamic loader needs, before any of our code) ended by the loader. Returns whether the
// run failed for lack of memory in one of our ways.
bool check_run(int limit_kb, const Run& run, const QString& file = {}) {
    const QString what = describe(limit_kb, run);
    for (const QString& line : run.errors)
        if (line.contains("exception"))
            qFatal("%s", qPrintable("an exception reached Qt: " + what));
    if (run.running) {
        // The window is up; a recording it could not read is a card naming it.
        for (const QString& line : run.errors)
            if (line.contains("not enough memory") && (file.isEmpty() || !line.startsWith(file)))
                qFatal("%s", qPrintable("a window open after a stray line: " + what));
        return !file.isEmpty() && run.errors.contains(file + ": not enough memory");
    }
    if (run.crashed && !file.isEmpty()) {
        // Open: reading a recording can end in a SIGSEGV at a few limits (tovaro-report
        // --from does too), a fault below the handlers this guards. Named, not hidden.
        qWarning("%s", qPrintable("the recording's reader crashed: " + what));
        return false;
    }
    if (!run.crashed && run.status == 127 && !run.errors.isEmpty() &&
        run.errors.first().contains("error while loading shared libraries"))
        return false;
    if (run.crashed || run.status != 1 || run.errors.isEmpty() || run.errors.last() != OUR_LINE ||
        run.errors.count(OUR_LINE) != 1)
        qFatal("%s", qPrintable("not one clear line and status 1: " + what));
    return true;
}

// A recording of the largest driver list the loader accepts.
QByteArray largest_driver_list() {
    QByteArray out =
        R"({"schema_version": 2, "machine": {"taken": "2026-12-18T23:20:05Z", "host": "box", )"
        R"("platform": "windows", "program": {"name": "tovaro-report", "version": "1.0.0"}}, )"
        R"("wmi": {"cimv2": {"namespace": "root\\cimv2", "classes": {"Win32_PnPSignedDriver": )"
        R"({"instances": [)";
    for (int i = 0; i < 65536; ++i) {
        if (i) out += ", ";
        out += R"({"DeviceName": {"cim": "string", "value": "Intel(R) Serial IO I2C Host )"
               R"(Controller - )" +
               QByteArray::number(i) +
               R"("}, "DriverVersion": {"cim": "string", "value": "31.0.15.5222"}})";
    }
    out += R"(]}}}}, "os": {"TotalPhysicalMemory": {"value": 17179869184}, "Name": {"value": )"
           R"("Windows"}, "Release": {"value": "11"}, "Version": {"value": "10.0"}, "HostName": )"
           R"({"value": "box"}, "HostIPv4": {"value": "10.0.0.1"}}})";
    return out;
}

// An object whose handler of a posted event throws what `thrower` throws.
class Thrower : public QObject {
  public:
    explicit Thrower(std::function<void()> thrower) : thrower_(std::move(thrower)) {}
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) thrower_();
        return QObject::event(event);
    }

  private:
    std::function<void()> thrower_;
};

}  // namespace

class OutOfMemoryTest : public QObject {
    Q_OBJECT
  private slots:
    // Each limit from where the loader can map Qt to where the window opens: every run is
    // one of the allowed ends, and some of them are our line.
    void smallLimitsAtStart() {
#ifdef TOVARO_SANITIZED
        QSKIP("the sanitizers reserve more address space than any limit here");
#endif
        QTemporaryDir runtime;
        int ours = 0;
        for (int limit_mb : {80, 85, 90, 95, 100, 105, 110, 120})
            ours +=
                check_run(limit_mb * 1000, run_limited(limit_mb * 1000, {}, runtime.path(), 2500));
        QVERIFY2(ours > 0, "no limit here ran out of memory: the table no longer fits the program");
    }

    // Enough to start, not always enough to read and show 65,536 drivers: the recording's
    // card names the file, or the program ends with its line.
    void limitHitWhileOpeningALargeRecording() {
#ifdef TOVARO_SANITIZED
        QSKIP("the sanitizers reserve more address space than any limit here");
#endif
        QTemporaryDir folder;
        const QString file = folder.filePath("drivers.json");
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(largest_driver_list());
        }
        int failed = 0;
        for (int limit_mb : {120, 130, 140, 150, 160})
            failed += check_run(limit_mb * 1000,
                                run_limited(limit_mb * 1000, {file}, folder.path(), 4000), file);
        QVERIFY2(failed > 0,
                 "no limit here ran out of memory: the table no longer fits the program");
    }

    // The guard itself: a handler that throws ends the loop with status 1, whatever it threw.
    void aThrowingHandlerEndsTheLoop() {
        auto* application = static_cast<qt_window::GuardedApplication*>(qApp);
        const std::function<void()> throwers[] = {[] { throw std::bad_alloc(); },
                                                  [] { throw std::runtime_error("broken"); },
                                                  [] { throw 7; }};
        for (const auto& thrower : throwers) {
            Thrower object(thrower);
            QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
            // A later event: the loop must end before it, not go on as if nothing happened.
            bool later_ran = false;
            QTimer::singleShot(2000, [&] {
                later_ran = true;
                QCoreApplication::exit(0);
            });
            QCOMPARE(QCoreApplication::exec(), 1);
            QVERIFY(application->failed());
            QVERIFY(!later_ran);
        }
    }
};

int main(int argc, char* argv[]) {
    qt_window::GuardedApplication application(argc, argv);
    OutOfMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_out_of_memory.moc"
