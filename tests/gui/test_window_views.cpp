// The real window over a fake machine, on the offscreen platform. Views and the menu: each view
// opens with its cards from fresh reads, and a failure is the view's red card.
#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "views/view_table.h"
#include "window_fixture.h"
#include "window_probe.h"

using namespace gui;

// Views are opened either by a click in the menu or by calling the show_ methods, then read back
// through the probe helpers. Each test has its own fake machine, which the window reaches by
// reference, so a test can change the data or make it fail and see the effect in the next view
// that is opened.
class WindowViewsTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, ahead of all the tests, so that the colours read from palettes come from windows
    // built under the dark appearance.
    void initTestCase() { apply_dark_appearance(*qApp); }

    // Nothing is clicked or shown here: the constructor alone must open the report, with its cards
    // and action buttons in place.
    void startsOnTheHardwareReport() {
        gui::Machine machine;
        auto window = machine.window();
        QCOMPARE(window->windowTitle(), QString("tovaro Hardware & Driver information"));
        QCOMPARE(window->size(), QSize(1150, 1000));
        QCOMPARE(window->palette().color(QPalette::Window).name(), qcolor(BG_DARK).name());
        QCOMPARE(titles_of(*window), QStringList({"HARDWARE INFORMATION", "OPERATING SYSTEM"}));
        QVERIFY(
            label_text(cards_of(*window)[0], "lbl_content").contains("Product: ThinkBook 14 G6"));
        // The assets are found in the build tree: no fallbacks.
        QCOMPARE(window->FONT_MAIN, QString("Tovaro Orvel"));
        QVERIFY(window->logo->text().isEmpty());
        QVERIFY(!window->logo->pixmap().isNull());
        QCOMPARE(window->logo->size(), QSize(120, 40));
        // The lookup returns null when no button has this accessible name, so the check is that
        // the button exists.
        QVERIFY(action_button(*window, "💻 About this computer"));
        QVERIFY(action_button(*window, "⚙️ System info"));
    }

    // A press can land on the icon, on the title or on the button around them. An empty part
    // stands for the button itself.
    void pressOnMenuPartRebuildsFromFreshData_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("icon label") << "lbl_icon";
        QTest::newRow("title label") << "lbl_text";
        QTest::newRow("button") << "";
    }

    void pressOnMenuPartRebuildsFromFreshData() {
        QFETCH(QString, part);
        gui::Machine machine;
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* button = menu_button(*window, "Hardware Information");
        QVERIFY(button);

        // The window has already built its first report with the old model. The change reaches it
        // only if the press asks the machine again, because the forwarder passes each query on to
        // this same object.
        machine.w.classes["Win32_ComputerSystem"][0].set("Model", std::string("Changed Model"));
        // The fake's list of queries grows with each read, so its length tells a rebuild from a
        // press that did nothing.
        const auto queries_before = machine.w.queries.size();
        if (part.isEmpty()) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            auto* label = button->findChild<QLabel*>(part);
            // Another button does nothing; the left one opens the view on its press.
            QTest::mousePress(label, Qt::RightButton);
            QCOMPARE(machine.w.queries.size(), queries_before);
            // Press and release are sent apart, both to the label and not to the button. The label
            // pointer is used again after the view was rebuilt, so opening a view must leave the
            // menu's own widgets alive.
            QTest::mousePress(label, Qt::LeftButton);
            QTest::mouseRelease(label, Qt::LeftButton);
        }
        QVERIFY(machine.w.queries.size() > queries_before);
        QVERIFY(label_text(cards_of(*window)[0], "lbl_content").contains("Product: Changed Model"));
        QCOMPARE(cards_of(*window).size(), 2);  // the old cards are gone
    }

    // A status is written as its text, a space and the colour name; an empty string stands for a
    // card with no status label. The lists are compared in order, so a card or button in another
    // place fails as well.
    void eachViewOpensWithItsCardsAndColours_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("buttons");
        const QString green = qcolor(TOVARO_GREEN).name(), red = qcolor(TOVARO_RED).name();
        QTest::newRow("hardware") << "Hardware Information"
                                  << QStringList{"HARDWARE INFORMATION", "OPERATING SYSTEM"}
                                  << QStringList{"", ""}
                                  << QStringList{"💻 About this computer", "⚙️ System info"};
        QTest::newRow("network") << "Network Information"
                                 << QStringList{"Network Summary", "Interface: Ethernet",
                                                "Interface: Wi-Fi"}
                                 << QStringList{"", "Connected " + green, "Disconnected " + red}
                                 << QStringList{};
        QStringList diagnostic_titles, diagnostic_statuses;
        const char* labels[] = {"Processor",           "Memory",     "Hard drive", "System board",
                                "GPU video component", "I/O device", "Fan",        "Temperature"};
        // Eight parts share one status, so their rows are made in a loop: i = 0 gives "1.
        // Processor" and i = 7 gives "8. Temperature". The bound must match the length of
        // `labels`. The battery follows by hand because its status is the red one.
        for (int i = 0; i < 8; ++i) {
            diagnostic_titles << QString("%1. %2").arg(i + 1).arg(labels[i]);
            diagnostic_statuses << "[ OK ] " + green;
        }
        diagnostic_titles << "9. Battery";
        diagnostic_statuses << "[ WEAR ] " + red;
        QTest::newRow("diagnostic") << "Diagnostic" << diagnostic_titles << diagnostic_statuses
                                    << QStringList{"🎮 Graphics info"};
        QTest::newRow("drivers") << "Driver Information" << QStringList{"Driver Information"}
                                 << QStringList{""}
                                 << QStringList{"📦 Installed software", "🔄 Software updates"};
    }

    void eachViewOpensWithItsCardsAndColours() {
        QFETCH(QString, entry);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, buttons);
        gui::Machine machine;
        auto window = machine.window();
        // For the hardware row this presses the entry whose view is already open, which must give
        // the same two cards and not add to them.
        QTest::mouseClick(menu_button(*window, entry), Qt::LeftButton);
        QCOMPARE(titles_of(*window), titles);
        QStringList shown;
        for (const QFrame* card : cards_of(*window)) {
            const QString status = label_text(card, "lbl_status");
            // Brings each card into the form used by the data rows. label_text() gives an empty
            // string when the label is missing, and no colour is added then.
            shown << (status.isEmpty() ? "" : status + " " + colour_of(card, "lbl_status"));
            // Titles are green whatever the status, also on the cards whose status is red.
            QCOMPARE(colour_of(card, "lbl_title"), qcolor(TOVARO_GREEN).name());
        }
        QCOMPARE(shown, statuses);
        QStringList shown_buttons;
        for (auto* button :
             window->main_container->widget()->findChildren<QPushButton*>("action_button"))
            shown_buttons << button->accessibleName();
        QCOMPARE(shown_buttons, buttons);
    }

    // The whole text is compared, which fixes the order of the drivers, the bullet, the "v" before
    // the version and the lack of a line break at the end.
    void driverViewListsSortedLines() {
        gui::Machine machine;
        auto window = machine.window();
        window->show_drivers();
        QCOMPARE(label_text(cards_of(*window)[0], "lbl_content"),
                 QString("• Audio Device v6.0\n• USB Root Hub v10.0.1"));
    }

    void withoutTheMainConnectionEveryViewSaysWhy() {
        gui::Machine machine;
        // Built by hand because Machine::window() always supplies the main connection. The system
        // facts still work, so the error comes from the missing connection alone. The constructor
        // opens a view as well and has to get through without it.
        TovaroUltimateTool window(sysinfo::NamespaceConnections{},
                                  std::make_unique<gui::ForwardFacts>(machine.os));
        for (auto show :
             {&TovaroUltimateTool::show_dashboard, &TovaroUltimateTool::show_network,
              &TovaroUltimateTool::show_diagnostic, &TovaroUltimateTool::show_drivers}) {
            (window.*show)();
            // Staying at one card on each turn also shows that a view removes the error card of
            // the one before.
            QCOMPARE(cards_of(window).size(), 1);
            QCOMPARE(label_text(cards_of(window)[0], "lbl_status"), QString("ERROR"));
            QCOMPARE(colour_of(cards_of(window)[0], "lbl_status"), qcolor(TOVARO_RED).name());
        }
    }

    void failingQueriesNeverTakeTheWindowDown() {
        gui::Machine machine;
        // All sources are broken before the window is made, since its constructor already reads
        // them for the first report.
        for (const auto& [name, instances] : machine.w.classes) machine.w.fail_class(name);
        machine.os.identity.reset();
        machine.os.host.reset();
        auto window = machine.window();
        // The views run one after another in the same window, so each must also cope with what a
        // failed one left. unique_ptr has no ->* operator, hence the get() in the call.
        for (auto show :
             {&TovaroUltimateTool::show_dashboard, &TovaroUltimateTool::show_network,
              &TovaroUltimateTool::show_diagnostic, &TovaroUltimateTool::show_drivers}) {
            (window.get()->*show)();
            // What the cards say is left open: it is enough that the call returned without an
            // exception and left something to read.
            QVERIFY(!cards_of(*window).isEmpty());
        }
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need before any of them is
// created.
QTEST_MAIN(WindowViewsTest)
#include "test_window_views.moc"
