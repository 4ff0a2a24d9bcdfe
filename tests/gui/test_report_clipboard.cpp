// The window's "Copy all" and tovaro-report give the same text for each view: the window over
// the laptop fixture tree, the report run as a process over the same tree.
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "app/qt/dark_theme.h"
#include "app/qt/tovaro_ultimate_tool.h"
#include "linux/reader_test.h"
#include "sysinfo/linux/os_facts_linux.h"
#include "sysinfo/linux/wmi_linux.h"
#include "window_probe.h"

namespace {

using namespace qt_window;

const QString LAPTOP = QStringLiteral(TOVARO_FIXTURES "/laptop");

std::unique_ptr<TovaroUltimateTool> window_over(const QString& tree) {
    const sysinfo::lnx::Root root{tree.toStdString()};
    auto connections = sysinfo::open_connections(
        [&](std::string_view ns) { return sysinfo::lnx::connect_at(ns, root); });
    return std::make_unique<TovaroUltimateTool>(std::move(connections),
                                                sysinfo::lnx::os_facts_at({root}));
}

// The report's bytes as written: decoding them would hide broken UTF-8.
QByteArray report(const QString& view, const QString& tree = LAPTOP) {
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TOVARO_TEST_ROOT", tree);
    process.setProcessEnvironment(environment);
    process.start(TOVARO_REPORT_EXE, {"--view", view});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return "(report failed)";
    return process.readAllStandardOutput();
}

// Right-click on the first card and choose "Copy all", as a user does.
bool copy_all(TovaroUltimateTool& window) {
    const auto cards = gui::cards_of(window);
    return !cards.isEmpty() && gui::choose_from_card_menu(cards.first(), "Copy all");
}

}  // namespace

class ReportClipboardTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { apply_dark_appearance(*qApp); }

    void eachViewsReportIsWhatCopyAllCopies_data() {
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
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);

        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QVERIFY(copy_all(*window));
        const QString copied = clipboard->text();
        QVERIFY(!copied.isEmpty());
        QVERIFY(!copied.contains("ERROR"));  // the fixture gives every view real facts
        QCOMPARE(report(view), copied.toUtf8() + "\n");
    }

    // Bytes that are not UTF-8 in a provider's string: the clipboard holds U+FFFD for each,
    // and so does the report.
    void brokenBytesPrintAsTheyAreCopied() {
        lnxtest::ScratchTree tree("laptop");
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
