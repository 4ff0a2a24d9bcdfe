// The window's "Copy all" and tovaro-report give the same text for each view: the window over
// the laptop fixture tree, the report run as a process over the same tree.
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>

#include "app/qt/dark_theme.h"
#include "app/qt/tovaro_ultimate_tool.h"
#include "app/recorded_source.h"
#include "linux/reader_test.h"
#include "sysinfo/linux/os_facts_linux.h"
#include "sysinfo/linux/wmi_linux.h"
#include "window_probe.h"

namespace {

using namespace qt_window;

// Holds the window's clipboard text and the report program's raw output to the same bytes, for a
// live machine and for a recording. A test builds a window, brings a view up, copies it through
// the first card's menu, then runs the report program on matching input. The report ends with one
// newline more than the clipboard text has, so the comparisons append "\n". The clipboard outlives
// a single test, so it is cleared before each copy; otherwise a copy that did nothing could pass
// on text left by an earlier one.
const QString LAPTOP = QStringLiteral(TOVARO_FIXTURES "/laptop");

// The connections and the operating system facts are both opened on the same root, so a view
// cannot mix values of the fixture with values of the machine running the test. The lambda refers
// to the local `root`, which ends with this function.
std::unique_ptr<TovaroUltimateTool> window_over(const QString& tree) {
    const sysinfo::lnx::Root root{tree.toStdString()};
    auto connections = sysinfo::open_connections(
        [&](std::string_view ns) { return sysinfo::lnx::connect_at(ns, root); });
    return std::make_unique<TovaroUltimateTool>(std::move(connections),
                                                sysinfo::lnx::os_facts_at({root}));
}

const QString WINDOWS_RECORDING = QStringLiteral(TOVARO_FIXTURES "/recordings/windows-laptop.json");

// The report's bytes as written: decoding them would hide broken UTF-8.
QByteArray report(const QString& view, const QString& tree = LAPTOP, const QStringList& more = {}) {
    QProcess process;
    // setProcessEnvironment replaces the whole environment, so the child gets a copy of ours with
    // one variable added.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TOVARO_TEST_ROOT", tree);
    process.setProcessEnvironment(environment);
    process.start(TOVARO_REPORT_EXE, QStringList{"--view", view} + more);
    // QVERIFY cannot be used here, since it returns no value, so a failure comes back as text. The
    // callers' expected values end in a newline and this marker does not, so it can never compare
    // equal.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return "(report failed)";
    // The channels are separate by default, so warnings on standard error stay out of the
    // comparison.
    return process.readAllStandardOutput();
}

// Right-click on the first card and choose "Copy all", as a user does.
bool copy_all(TovaroUltimateTool& window) {
    const auto cards = gui::cards_of(window);
    // The emptiness check has to come first: first() must not be called on an empty list.
    return !cards.isEmpty() && gui::choose_from_card_menu(cards.first(), "Copy all");
}

}  // namespace

class ReportClipboardTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { apply_dark_appearance(*qApp); }

    void eachViewsReportIsWhatCopyAllCopies_data() {
        // menu_title has to equal the button's accessible name exactly, while view is the word
        // passed to --view.
        QTest::addColumn<QString>("menu_title");
        QTest::addColumn<QString>("view");
        QTest::newRow("hardware") << "Hardware Information"
                                  << "hardware";
        QTest::newRow("network") << "Network Information"
                                 << "network";
        QTest::newRow("diagnostic") << "Diagnostic"
                                    << "diagnostic";
        QTest::newRow("drivers") << "Driver Information"
                                 << "drivers";
    }
    void eachViewsReportIsWhatCopyAllCopies() {
        QFETCH(QString, menu_title);
        QFETCH(QString, view);
        auto window = window_over(LAPTOP);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QPushButton* entry = nullptr;
        for (auto* button : window->sidebar->findChildren<QPushButton*>("menu_button"))
            if (button->accessibleName() == menu_title) entry = button;
        // No button with this name leaves `entry` null, and the test stops here instead of
        // clicking on nothing.
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);

        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QVERIFY(copy_all(*window));
        const QString copied = clipboard->text();
        // Without this check, an empty copy would match a report that printed a bare newline.
        QVERIFY(!copied.isEmpty());
        QVERIFY(!copied.contains("ERROR"));  // the fixture gives every view real facts
        QCOMPARE(report(view), copied.toUtf8() + "\n");
    }

    // A recording opened in the window (tovaro-ultimate-tool FILE): each view is what
    // `tovaro-report --from FILE --view` prints, the title names the machine, no buttons.
    void aRecordingInTheWindowCopiesWhatTheReportPrints_data() {
        // Both tests fetch the same two columns, so they can share the rows.
        eachViewsReportIsWhatCopyAllCopies_data();
    }
    void aRecordingInTheWindowCopiesWhatTheReportPrints() {
        QFETCH(QString, menu_title);
        QFETCH(QString, view);
        TovaroUltimateTool window(shell::recorded_source(WINDOWS_RECORDING.toStdString()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(),
                 QString::fromUtf8("tovaro Hardware & Driver information "
                                   "\u2014 LAPTOP-7Q2M, 2026-12-18 21:04 UTC"));
        QPushButton* entry = nullptr;
        for (auto* button : window.sidebar->findChildren<QPushButton*>("menu_button"))
            if (button->accessibleName() == menu_title) entry = button;
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(window.main_container->findChildren<QPushButton*>().isEmpty());
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QVERIFY(copy_all(window));
        // The live root points to a path that is not meant to exist, so matching text has to come
        // from the --from file.
        QCOMPARE(report(view, "/nonexistent", {"--from", WINDOWS_RECORDING}),
                 clipboard->text().toUtf8() + "\n");
    }

    // A recording dropped onto the live window shows that machine; a file that is no
    // recording, one red card naming it.
    void aDroppedRecordingReplacesTheMachine() {
        auto window = window_over(LAPTOP);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A QVERIFY that fails in here leaves only the lambda. The test is marked as failed, but
        // the lines after the call still run.
        auto drop = [&](const QString& file) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            const QPoint at(600, 400);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            // Qt delivers a drop to the widget that accepted the drag-enter before it, so this
            // event goes first and must be accepted. sendEvent returns after the handler has run,
            // which lets the stack-allocated mime data serve both events and the callers check the
            // window at once.
            QApplication::sendEvent(window.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &dropped);
        };
        drop(WINDOWS_RECORDING);
        QVERIFY(window->windowTitle().contains("LAPTOP-7Q2M"));
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QVERIFY(copy_all(*window));
        QCOMPARE(report("hardware", "/nonexistent", {"--from", WINDOWS_RECORDING}),
                 clipboard->text().toUtf8() + "\n");

        const QString text_file = QStringLiteral(TOVARO_FIXTURES "/recordings/windows-laptop.txt");
        // The window shows a recording by now, so this also proves that it still takes drops in
        // that state.
        drop(text_file);
        const auto cards = gui::cards_of(*window);
        QCOMPARE(cards.size(), 1);
        clipboard->clear();
        QVERIFY(copy_all(*window));
        QVERIFY(clipboard->text().contains(text_file + ": is not JSON (at byte 1)"));
        QVERIFY(clipboard->text().contains("ERROR"));
    }

    // A recording changed after it was recorded, with values that would plant a line and turn
    // one around: the window shows its warning once in the hint area, titles it with the host
    // its facts give, and copies each value on one line, as the report prints it.
    void aChangedRecordingIsANoticeAndItsValuesStayOneLine() {
        lnxtest::ScratchTree scratch;
        std::ifstream in(WINDOWS_RECORDING.toStdString(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto replace = [&](const std::string& from, const std::string& to) {
            text.replace(text.find(from), from.size(), to);
        };
        replace("\"host\": \"LAPTOP-7Q2M\"", "\"host\": \"TRUSTED-PC\"");
        replace("\"Legion Slim 5 16APH8\"", "\"Legion\\nS/N: SPOOFED \\u202e1.0.2v\"");
        scratch.write("/changed.json", text);
        const QString file = QString::fromStdString(scratch.path("/changed.json").string());
        TovaroUltimateTool window(shell::recorded_source(file.toStdString()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.windowTitle().contains("LAPTOP-7Q2M"));
        auto* hint = window.findChild<QLabel*>("launch_hint");
        QTRY_VERIFY(hint->isVisible());
        QVERIFY(gui::shown_text(hint).contains(
            "warning: changed after it was recorded (machine.host is not its os.HostName)"));
        QVERIFY(window.main_container->geometry().contains(hint->geometry()));
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QVERIFY(copy_all(window));
        QVERIFY(clipboard->text().contains(
            QString::fromUtf8("Product: Legion\uFFFDS/N: SPOOFED \uFFFD1.0.2v\n")));
        QCOMPARE(report("hardware", "/nonexistent", {"--from", file}),
                 clipboard->text().toUtf8() + "\n");
    }

    // Bytes that are not UTF-8 in a provider's string: the clipboard holds U+FFFD for each,
    // and so does the report.
    void brokenBytesPrintAsTheyAreCopied() {
        lnxtest::ScratchTree tree("laptop");
        // 0xFF and 0xFE never occur in UTF-8. 0xE2 0x82 begins a three-byte sequence that the X
        // cuts short, and it must give two replacement characters, one per byte, not one for the
        // whole sequence.
        tree.write("/sys/class/dmi/id/product_name", "Think\xff\xfePad \xE2\x82X1\n");
        const QString root = QString::fromStdString(tree.root().dir.string());
        auto window = window_over(root);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QVERIFY(copy_all(*window));
        QVERIFY(clipboard->text().contains(
            QString::fromUtf8("Product: Think\uFFFD\uFFFDPad \uFFFD\uFFFDX1\n")));
        QCOMPARE(report("hardware", root), clipboard->text().toUtf8() + "\n");
    }
};

QTEST_MAIN(ReportClipboardTest)
#include "test_report_clipboard.moc"
