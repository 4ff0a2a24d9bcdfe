// The Linux stand-ins for the Windows tools: the first installed one is started with its fixed
// arguments, and the reason names what was tried when none is.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/launch.h"

namespace {

// A folder on PATH with fake tools that write their arguments to <name>.ran.
struct FakeTools {
    QTemporaryDir dir;
    // Read while the members are initialised, before the constructor body overwrites PATH. The
    // destructor puts it back, so one test's folder does not leak into the next.
    QByteArray saved_path = qgetenv("PATH");

    // PATH holds nothing but the temporary folder, so tools really installed on the machine cannot
    // be found and change the result.
    FakeTools() { qputenv("PATH", dir.path().toLocal8Bit()); }
    ~FakeTools() { qputenv("PATH", saved_path); }

    // The script calls mv by its full path because PATH no longer leads to it. Each argument is
    // written with a bar after it, so the arguments --mode and updates are recorded as
    // --mode|updates|.
    void install(const QString& name) {
        const QString path = dir.filePath(name);
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Written aside and renamed: the test must never read a half-written file.
        script.write(
            QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.part' && /bin/mv '%1.part' '%1.ran'\n")
                .arg(path)
                .toUtf8());
        // Closing flushes the text, and Linux refuses to execute a file that is still open for
        // writing. The execute permission is needed before the script can be started.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The arguments the tool got, or a null text when it did not run.
    QString arguments_of(const QString& name) {
        // The tool runs as a separate process, so its file may appear only after the launch has
        // returned. The loop looks every 20 ms and gives up after 5 seconds.
        QFile ran(dir.filePath(name) + ".ran");
        QElapsedTimer timer;
        timer.start();
        while (!ran.exists() && timer.elapsed() < 5000) QTest::qWait(20);
        if (!ran.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(ran.readAll());
    }
};

views::Launch settings(const char* page) { return {views::Launch::Kind::SettingsPage, page}; }
views::Launch program(const char* name) { return {views::Launch::Kind::Program, name}; }

}  // namespace

class LaunchTest : public QObject {
    Q_OBJECT

  private slots:
    void noToolInstalledNamesWhatWasTried_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("about") << "ms-settings:about"
                               << "No about-this-computer page is installed. Install one of these "
                                  "programs: gnome-control-center, kinfocenter, xfce4-about";
        QTest::newRow("msinfo32")
            << "msinfo32.exe"
            << "No system-information tool is installed. Install one of these "
               "programs: hardinfo2, hardinfo, kinfocenter";
        QTest::newRow("dxdiag") << "dxdiag.exe"
                                << "No graphics-information tool is installed";
        QTest::newRow("apps") << "ms-settings:appsfeatures"
                              << "No software manager is installed. Install one of these programs: "
                                 "gnome-software, plasma-discover";
        QTest::newRow("updates") << "ms-settings:windowsupdate"
                                 << "No update tool is installed. Install one of these programs: "
                                    "gnome-software, plasma-discover";
    }
    void noToolInstalledNamesWhatWasTried() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        FakeTools tools;
        const auto kind = target.startsWith("ms-settings:") ? views::Launch::Kind::SettingsPage
                                                            : views::Launch::Kind::Program;
        const auto failure = shell::launch({kind, target.toStdString()});
        QVERIFY(failure);
        QVERIFY2(QString::fromStdString(*failure).startsWith(reason), failure->c_str());
    }

    void firstInstalledToolStartsWithFixedArguments_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("arguments");
        QTest::newRow("updates page")
            << "ms-settings:windowsupdate" << QStringList{"gnome-software", "plasma-discover"}
            << "gnome-software"
            << "--mode|updates|";
        QTest::newRow("updates in Discover")
            << "ms-settings:windowsupdate" << QStringList{"plasma-discover"} << "plasma-discover"
            << "--mode|update|";
        QTest::newRow("installed apps")
            << "ms-settings:appsfeatures" << QStringList{"gnome-software"} << "gnome-software"
            << "--mode|installed|";
        QTest::newRow("about page")
            << "ms-settings:about" << QStringList{"gnome-control-center", "kinfocenter"}
            << "gnome-control-center"
            << "info-overview|";
        QTest::newRow("system information")
            << "msinfo32.exe" << QStringList{"kinfocenter"} << "kinfocenter"
            << "|";
    }
    void firstInstalledToolStartsWithFixedArguments() {
        QFETCH(QString, target);
        QFETCH(QStringList, installed);
        QFETCH(QString, started);
        QFETCH(QString, arguments);
        FakeTools tools;
        for (const QString& name : installed) tools.install(name);
        const auto kind = target.startsWith("ms-settings:") ? views::Launch::Kind::SettingsPage
                                                            : views::Launch::Kind::Program;
        const auto failure = shell::launch({kind, target.toStdString()});
        QVERIFY2(!failure, failure ? failure->c_str() : "");
        QCOMPARE(tools.arguments_of(started), arguments);
        for (const QString& other : installed)
            if (other != started) QVERIFY(!QFile::exists(tools.dir.filePath(other) + ".ran"));
    }

    void unknownTargetIsRefused() {
        FakeTools tools;
        tools.install("sh");
        const auto failure = shell::launch(program("calc.exe; sh"));
        QVERIFY(failure);
        QVERIFY(!QFile::exists(tools.dir.filePath("sh") + ".ran"));
        QVERIFY(shell::launch(settings("ms-settings:display")));
    }
};

// Sets up a core application without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(LaunchTest)
#include "test_launch_linux.moc"
