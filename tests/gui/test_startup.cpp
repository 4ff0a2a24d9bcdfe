// Start-up of the real program with its assets present, missing or broken, in each place the
// resource directory can be; and the choice of that directory.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt/resource_path.h"

namespace {

using namespace qt_window;

const QString FONT = "TovaroOrvel_Rg.ttf";
const QString LOGO = "tovaro-logo.png";

// A program tree in a temporary folder: root/bin/<exe>, root/work as the current directory.
struct Tree {
    QTemporaryDir root;
    QString bin() const { return root.filePath("bin"); }
    QString share() const { return root.filePath("share/tovaro-ultimate-tool"); }
    QString work() const { return root.filePath("work"); }

    Tree() {
        QDir().mkpath(bin());
        QDir().mkpath(work());
        QFile::copy(TOVARO_EXE, exe());
        QFile(exe()).setPermissions(QFile(TOVARO_EXE).permissions());
    }
    QString exe() const { return QDir(bin()).filePath("tovaro-ultimate-tool"); }

    void put_assets(const QString& dir) const {
        QDir().mkpath(dir);
        QFile::copy(QDir(TOVARO_ASSETS_DIR).filePath(FONT), QDir(dir).filePath(FONT));
        QFile::copy(QDir(TOVARO_ASSETS_DIR).filePath(LOGO), QDir(dir).filePath(LOGO));
    }
    void put_broken_assets(const QString& dir) const {
        QDir().mkpath(dir);
        for (const QString& name : {FONT, LOGO}) {
            QFile file(QDir(dir).filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("this is not what the name says\n");
        }
    }
};

// Starts the program, waits until it has printed `expected_lines` lines or `quiet_ms` went
// by without output, checks that it is still running (the window is open), then ends it.
// `errors`, when given, gets what it wrote to standard error, with `debug` set in its
// environment.
QStringList startup_output(const Tree& tree, int expected_lines, int quiet_ms,
                           QByteArray* errors = nullptr, const char* debug = nullptr) {
    QProcess program;
    program.setWorkingDirectory(tree.work());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (debug) environment.insert(debug, "1");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(tree.exe(), {});
    if (!program.waitForStarted(10000)) return {"<did not start>"};
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        output += program.readAllStandardOutput();
        if (expected_lines > 0 && output.count('\n') >= expected_lines) break;
        if (expected_lines == 0 && timer.elapsed() > quiet_ms) break;
    }
    // Anything more that comes right after.
    program.waitForReadyRead(300);
    output += program.readAllStandardOutput();
    if (errors) *errors = program.readAllStandardError();
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(5000);
    QStringList lines = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
    if (!running) lines << "<the program ended>";
    return lines;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void bothAssetsMissingGivesTwoWarningLines() {
        Tree tree;
        const QStringList lines = startup_output(tree, 2, 0);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("Font warning: "), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("Logo warning: "), qPrintable(lines[1]));
        // The message says which file was looked for: the absolute working directory.
        QVERIFY2(lines[0].contains(QDir(tree.work()).filePath(FONT)), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QDir(tree.work()).filePath(LOGO)), qPrintable(lines[1]));
    }

    void brokenAssetsGiveTwoWarningLines() {
        Tree tree;
        tree.put_broken_assets(tree.share());
        const QStringList lines = startup_output(tree, 2, 0);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("Font warning: no font could be loaded from " +
                                     QDir(tree.share()).filePath(FONT)),
                 qPrintable(lines[0]));
        QVERIFY2(
            lines[1].startsWith("Logo warning: cannot load " + QDir(tree.share()).filePath(LOGO)),
            qPrintable(lines[1]));
    }

    void assetsFoundInEachPlace_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("installed tree: bin/../share/tovaro-ultimate-tool") << "share";
        QTest::newRow("beside the executable") << "bin";
        QTest::newRow("current directory") << "work";
    }
    void assetsFoundInEachPlace() {
        QFETCH(QString, place);
        Tree tree;
        tree.put_assets(place == "share" ? tree.share()
                        : place == "bin" ? tree.bin()
                                         : tree.work());
        QCOMPARE(startup_output(tree, 0, 1500), QStringList());
    }

    // The logo and the emoji are PNG pictures decoded without Qt's image reader, which reads
    // every image-format plugin installed before it decodes anything.
    void noImageFormatPluginIsLookedAt() {
        Tree tree;
        tree.put_assets(tree.share());
        QByteArray errors;
        QCOMPARE(startup_output(tree, 0, 1500, &errors, "QT_DEBUG_PLUGINS"), QStringList());
        QVERIFY2(errors.contains("plugins/platforms"), "the plugin log is on");
        QVERIFY2(!errors.contains("imageformats"), errors.constData());
    }

    void resourceDirectoryChoice() {
        Tree tree;
        QCOMPARE(resource_directory(tree.bin()), QDir::currentPath());
        tree.put_assets(tree.bin());
        QCOMPARE(resource_directory(tree.bin()), QDir::cleanPath(tree.bin()));
        // The share directory wins over files beside the executable.
        QDir().mkpath(tree.share());
        QCOMPARE(resource_directory(tree.bin()), QDir::cleanPath(tree.share()));
    }

    void resourcePathJoinsTheBareName() {
        QVERIFY(resource_path(FONT).endsWith("/" + FONT));
        QVERIFY(QDir::isAbsolutePath(resource_path(FONT)));
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "test_startup.moc"
