// The real window over a fake machine, on the offscreen platform.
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

namespace {

// Geometry of `child` in the coordinates of `ancestor`.
QRect rect_in(const QWidget* child, const QWidget* ancestor) {
    // Both corners come out in the ancestor's coordinates, so `ancestor` must be a parent of
    // `child` at some level. QRect::right() and bottom() name the last pixel inside: a child 100
    // px wide at x = 25 has right() 124, which is why the distance checks below subtract one more
    // pixel.
    return QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
}

}  // namespace

// Each test builds its own fake machine and its own window over it, so a changed fact or a
// replaced launcher does not reach the next test. The machine is declared first and so destroyed
// last, as the window goes on reading from it whenever a view is rebuilt. Tests that measure
// geometry or visibility show the window and wait until it is exposed; those that compare only
// texts can leave it hidden.
class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once before the first test, so the window tests see the palette that the
    // program sets on the whole application.
    void initTestCase() { apply_dark_appearance(*qApp); }

    // The constructor alone must leave the hardware view built: nothing is clicked or shown here
    // before the cards are read.
    void startsOnTheHardwareReport() {
        gui::Machine machine;
        auto window = machine.window();
        QCOMPARE(window->windowTitle(), QString("tovaro Hardware & Driver information"));
        QCOMPARE(window->size(), QSize(1150, 1000));
        QCOMPARE(window->palette().color(QPalette::Window).name(), QString(BG_DARK));
        QCOMPARE(titles_of(*window), QStringList({"HARDWARE INFORMATION", "OPERATING SYSTEM"}));
        QVERIFY(
            label_text(cards_of(*window)[0], "lbl_content").contains("Product: ThinkBook 14 G6"));
        // The assets are found in the build tree: no fallbacks.
        QCOMPARE(window->FONT_MAIN, QString("Tovaro Orvel"));
        QVERIFY(window->logo->text().isEmpty());
        QVERIFY(!window->logo->pixmap().isNull());
        QCOMPARE(window->logo->size(), QSize(120, 40));
        QVERIFY(action_button(*window, "💻 About this computer"));
        QVERIFY(action_button(*window, "⚙️ System info"));
    }

    // The visible words stand in child labels, so the button's own text stays empty and a screen
    // reader depends on the accessible name.
    void menuEntriesHaveAccessibleNamesAndNoText() {
        gui::Machine machine;
        auto window = machine.window();
        QStringList names;
        // findChildren returns the buttons in the order they were added to the sidebar. The final
        // comparison therefore also fixes the order of the menu to that of VIEW_TABLE.
        for (auto* button : window->sidebar->findChildren<QPushButton*>("menu_button")) {
            names << button->accessibleName();
            QVERIFY(button->text().isEmpty());
            QCOMPARE(button->height(), 45);
            // Icon at x = 15, title at x = 50, both vertically centred.
            auto* icon = button->findChild<QLabel*>("lbl_icon");
            auto* title = button->findChild<QLabel*>("lbl_text");
            QCOMPARE(icon->x(), 15);
            QCOMPARE(title->x(), 50);
            // A button 45 px high has its centre at (0 + 44) / 2 = 22. QRect rounds the centre
            // down, so a label 20 px high placed at y = 12 gives (12 + 31) / 2 = 21, and one pixel
            // of difference is allowed.
            QVERIFY(qAbs(icon->geometry().center().y() - 22) <= 1);
            QVERIFY(qAbs(title->geometry().center().y() - 22) <= 1);
            QCOMPARE(title->text(), button->accessibleName());
        }
        QStringList titles;
        // The title's length is passed along with its pointer, so the conversion does not depend
        // on a terminating zero.
        for (const auto& entry : views::VIEW_TABLE)
            titles << QString::fromUtf8(entry.title.data(), entry.title.size());
        QCOMPARE(names, titles);
    }

    // An empty part stands for the button itself; the other rows name the child label that gets
    // the press directly.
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

        // The fact changes after the window has built its first report. The new model can only
        // appear if the press queries the machine again, not if it shows stored cards.
        machine.w.classes["Win32_ComputerSystem"][0].set("Model", std::string("Changed Model"));
        // Building the first view has already made queries, so only growth from this count says
        // anything about the press.
        const auto queries_before = machine.w.queries.size();
        if (part.isEmpty()) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            auto* label = button->findChild<QLabel*>(part);
            // Another button does nothing; the left one opens the view on its press.
            QTest::mousePress(label, Qt::RightButton);
            // The count is compared between the two presses; otherwise a rebuild caused by the
            // right button would be credited to the left one.
            QCOMPARE(machine.w.queries.size(), queries_before);
            QTest::mousePress(label, Qt::LeftButton);
            QTest::mouseRelease(label, Qt::LeftButton);
        }
        // Only growth is required, as the number of queries a view needs is not what this test
        // fixes.
        QVERIFY(machine.w.queries.size() > queries_before);
        QVERIFY(label_text(cards_of(*window)[0], "lbl_content").contains("Product: Changed Model"));
        QCOMPARE(cards_of(*window).size(), 2);  // the old cards are gone
    }

    // An expected status is its text, a space and its colour in one string, so a right word in the
    // wrong colour fails too. An empty string means a card without a status. The order within each
    // list counts, for cards as well as buttons.
    void eachViewOpensWithItsCardsAndColours_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("buttons");
        const QString green(TOVARO_GREEN), red(TOVARO_RED);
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
        // The first eight diagnostic cards differ only in number and label: i = 0 gives "1.
        // Processor", i = 7 gives "8. Temperature". The battery is added apart because it is the
        // one that reports wear, in red.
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
        // The view is opened through its menu entry, so the link between entry and view is tested
        // along with the cards.
        QTest::mouseClick(menu_button(*window, entry), Qt::LeftButton);
        QCOMPARE(titles_of(*window), titles);
        QStringList shown;
        for (const QFrame* card : cards_of(*window)) {
            const QString status = label_text(card, "lbl_status");
            // The colour is added only when there is a status, to match the empty strings in the
            // table. A connected interface becomes "Connected " followed by the green.
            shown << (status.isEmpty() ? "" : status + " " + colour_of(card, "lbl_status"));
            // The title stays green whatever the status says, also on the disconnected interface
            // and the worn battery.
            QCOMPARE(colour_of(card, "lbl_title"), QString(TOVARO_GREEN));
        }
        QCOMPARE(shown, statuses);
        QStringList shown_buttons;
        // The search starts at the content widget and so leaves out the sidebar. The accessible
        // name holds emoji and title together, while the button shows them in two labels.
        for (auto* button :
             window->main_container->widget()->findChildren<QPushButton*>("action_button"))
            shown_buttons << button->accessibleName();
        QCOMPARE(shown_buttons, buttons);
    }

    // The whole text is compared, which fixes the order by name, the bullet, the "v" before the
    // version and the absence of a line break at the end.
    void driverViewListsSortedLines() {
        gui::Machine machine;
        auto window = machine.window();
        window->show_drivers();
        QCOMPARE(label_text(cards_of(*window)[0], "lbl_content"),
                 QString("• Audio Device v6.0\n• USB Root Hub v10.0.1"));
    }

    // The rows describe a case-sensitive search for a keyword anywhere in the status. "BROKEN" is
    // green because its third and fourth letters are "OK"; "Disconnected" is red because it holds
    // "connected" with a small c. A status with no keyword is red, so a new good status needs a
    // keyword to turn green.
    void statusColourFollowsTheKeywords_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("colour");
        const QString green(TOVARO_GREEN), red(TOVARO_RED);
        QTest::newRow("OK") << "[ OK ]" << green;
        QTest::newRow("Connected") << "Connected" << green;
        QTest::newRow("HEALTHY") << "[ HEALTHY ]" << green;
        QTest::newRow("PASS") << "PASS" << green;
        QTest::newRow("BROKEN holds OK") << "BROKEN" << green;
        QTest::newRow("Disconnected: lower-case c") << "Disconnected" << red;
        QTest::newRow("ERROR") << "ERROR" << red;
        QTest::newRow("N/A") << "[ N/A ]" << red;
        QTest::newRow("WEAR") << "[ WEAR ]" << red;
        QTest::newRow("ok in lower case") << "ok" << red;
    }
    void statusColourFollowsTheKeywords() {
        QFETCH(QString, status);
        QFETCH(QString, colour);
        gui::Machine machine;
        auto window = machine.window();
        // The window starts with the hardware cards. Without clearing them, index 0 would be one
        // of those and the count would not be 1.
        window->clear_view();
        window->create_card("Title", {}, status);
        QCOMPARE(cards_of(*window).size(), 1);
        QCOMPARE(label_text(cards_of(*window)[0], "lbl_status"), status);
        QCOMPARE(colour_of(cards_of(*window)[0], "lbl_status"), colour);
    }

    // Four cards cover the combinations of status and content. The last passes empty strings where
    // the first leaves the content out, and both must be built alike.
    void cardStructureAndMargins() {
        gui::Machine machine;
        auto window = machine.window();
        window->clear_view();
        window->create_card("Status only", {}, "[ OK ]");
        window->create_card("Content only", "line one\nline two, which is longer");
        window->create_card("Both", "text", "Connected");
        window->create_card("Empty texts count as absent", "", "");
        window->show();
        // Positions are settled only once the window has been laid out, so the measurements below
        // have to wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto cards = cards_of(*window);
        QCOMPARE(cards.size(), 4);

        // The first item of a card's layout is its header row, which holds the title and, if there
        // is one, the status.
        auto header_margins = [](QFrame* card) {
            return card->layout()->itemAt(0)->layout()->contentsMargins();
        };
        // The header has 15 px above and below when it is the whole card, and 10 px when content
        // follows. Card 3 was given an empty content and so falls under the first case.
        QCOMPARE(header_margins(cards[0]), QMargins(20, 15, 20, 15));
        QCOMPARE(header_margins(cards[1]), QMargins(20, 10, 20, 10));
        QCOMPARE(header_margins(cards[2]), QMargins(20, 10, 20, 10));
        QCOMPARE(header_margins(cards[3]), QMargins(20, 15, 20, 15));

        // An absent part has no label at all, not a hidden or empty one, so code that looks one up
        // must expect null.
        QVERIFY(!cards[0]->findChild<QLabel*>("lbl_content"));
        QVERIFY(!cards[1]->findChild<QLabel*>("lbl_status"));
        QVERIFY(!cards[3]->findChild<QLabel*>("lbl_status"));
        QVERIFY(!cards[3]->findChild<QLabel*>("lbl_content"));

        // Content: 25 px left and right, nothing above (the header's own margin), 15 below.
        for (QFrame* card : {cards[1], cards[2]}) {
            auto* content = card->findChild<QLabel*>("lbl_content");
            const QRect r = rect_in(content, card);
            QCOMPARE(r.left(), 25);
            // With a card 860 px wide and content 810 px wide at x = 25, right() is 834 and 860 -
            // 834 - 1 = 25 px remain. The same arithmetic gives the space below.
            QCOMPARE(card->width() - r.right() - 1, 25);
            QCOMPARE(card->height() - r.bottom() - 1, 15);
            // The content begins on the pixel row right after the header, so the layout itself
            // adds no spacing between the two.
            QCOMPARE(r.top(), card->layout()->itemAt(0)->geometry().bottom() + 1);
            // Facts come from the machine and may hold characters such as "<"; as plain text they
            // are shown as they are.
            QCOMPARE(content->textFormat(), Qt::PlainText);
            // With no text interaction the label offers neither selection nor a context menu of
            // its own, which leaves copying to the card's menu and Ctrl+C.
            QCOMPARE(content->textInteractionFlags(), Qt::NoTextInteraction);
            QCOMPARE(content->palette().color(QPalette::WindowText).name(), QString("#ffffff"));
        }
        auto* status = cards[2]->findChild<QLabel*>("lbl_status");
        QCOMPARE(rect_in(status, cards[2]).right(), cards[2]->width() - 20 - 1);
        QCOMPARE(rect_in(cards[0]->findChild<QLabel*>("lbl_title"), cards[0]).left(), 20);

        // Fonts: title 15 bold, status 13 bold, content 12, all in the main family.
        auto* title = cards[2]->findChild<QLabel*>("lbl_title");
        // pixelSize() is -1 for a font sized in points, so this also requires the size to be set
        // in pixels.
        QCOMPARE(title->font().pixelSize(), 15);
        QVERIFY(title->font().bold());
        QCOMPARE(status->font().pixelSize(), 13);
        QVERIFY(status->font().bold());
        QCOMPARE(cards[2]->findChild<QLabel*>("lbl_content")->font().pixelSize(), 12);
        QCOMPARE(title->font().family(), window->FONT_MAIN);

        // Cards: 5 px from the sides of the content area, 8 px at the top, 16 px apart.
        const QWidget* area = window->main_container->widget();
        QCOMPARE(rect_in(cards[0], area).topLeft(), QPoint(5, 8));
        QCOMPARE(area->width() - rect_in(cards[0], area).right() - 1, 5);
        // If one card's last row is 57 and the next begins at 74, the gap is 74 - 57 - 1 = 16.
        for (int i = 1; i < cards.size(); ++i)
            QCOMPARE(rect_in(cards[i], area).top() - rect_in(cards[i - 1], area).bottom() - 1, 16);
    }

    void actionRowStandsBelowTheCards() {
        gui::Machine machine;
        auto window = machine.window();
        window->show_drivers();  // margin 5 left and right
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QWidget* area = window->main_container->widget();
        const QRect card = rect_in(cards_of(*window).last(), area);
        const QRect row = rect_in(area->findChild<QFrame*>("action_row"), area);
        // The row keeps 28 px from the last card, more than the 16 px between two cards, which
        // sets it apart from them.
        QCOMPARE(row.top() - card.bottom() - 1, 28);
        QCOMPARE(row.left(), 5);
        const QRect left = rect_in(action_button(*window, "📦 Installed software"), area);
        const QRect right = rect_in(action_button(*window, "🔄 Software updates"), area);
        // The row starts 5 px in, and its first button another 10 px inside it. The next line
        // mirrors this on the right.
        QCOMPARE(left.left(), 5 + 10);
        QCOMPARE(area->width() - 5 - right.right() - 1, 10);
        auto* update = action_button(*window, "🔄 Software updates");
        QCOMPARE(update->findChild<QLabel*>("lbl_text")->text(), QString("Software updates"));
        QCOMPARE(update->findChild<QLabel*>("lbl_text")->font().pixelSize(), 12);
        QCOMPARE(update->findChild<QLabel*>("lbl_icon")->text(), QString("🔄"));

        // The content widget stays the same when the view changes, so `area` can be used again.
        // The row belongs to the view being replaced and has to be looked up anew.
        window->show_dashboard();  // no side margin
        const QRect hardware_row = rect_in(area->findChild<QFrame*>("action_row"), area);
        QCOMPARE(hardware_row.left(), 0);
    }

    void sidebarKeepsItsWidthOnResize() {
        gui::Machine machine;
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->sidebar->width(), 240);
        const int content_width = window->main_container->width();
        window->resize(1500, 1000);
        // The layout follows a resize through events, hence the retry. Growing from 1150 to 1500
        // must give all 350 px to the content area; shrinking to 900 takes 250 px from its first
        // width.
        QTRY_COMPARE(window->main_container->width(), content_width + 350);
        QCOMPARE(window->sidebar->width(), 240);
        window->resize(900, 700);
        QTRY_COMPARE(window->main_container->width(), content_width - 250);
        QCOMPARE(window->sidebar->width(), 240);
        QCOMPARE(window->sidebar->height(), window->centralWidget()->height());
        // 20 px around the content area.
        QCOMPARE(window->main_container->geometry().topLeft(), QPoint(240 + 20, 20));
    }

    void copyCardCopyAllAndCtrlC() {
        gui::Machine machine;
        auto window = machine.window();
        window->show_network();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The view is the data the cards were made from, in the same order, so card i in the
        // window is compared with view.cards[i].
        const views::View view = window->current_view();
        QCOMPARE(view.cards.size(), size_t(3));

        auto* clipboard = QGuiApplication::clipboard();
        // The clipboard is emptied before each copy; otherwise text from the step before could
        // pass for the result of this one.
        clipboard->clear();
        QVERIFY(choose_from_card_menu(cards_of(*window)[1], "Copy"));
        QCOMPARE(clipboard->text(), QString::fromStdString(views::card_text(view.cards[1])));
        // A card is copied as title, status and content, each starting on a new line.
        QVERIFY(clipboard->text().startsWith("Interface: Ethernet\nConnected\nMAC: "));

        clipboard->clear();
        QVERIFY(choose_from_card_menu(cards_of(*window)[2], "Copy all"));
        QCOMPARE(clipboard->text(), QString::fromStdString(views::view_text(view)));

        clipboard->clear();
        // Key shortcuts work only in the active window, so it is made active and waited for before
        // Ctrl+C is sent.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString::fromStdString(views::view_text(view)));
    }

    // A press outside an open card menu is delivered to the widget below on some platforms
    // (Windows replays it): a press on a menu entry's label rebuilds the view while the menu
    // is still up, and the card it belongs to is destroyed under it.
    void cardMenuOutlivesItsCard() {
        gui::Machine machine;
        auto window = machine.window();
        window->show_network();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The card is copied now because the press below replaces the current view, and the
        // clipboard must still get the text of the old one.
        const views::Card card = window->current_view().cards[1];
        // The label belongs to the sidebar, which a rebuild leaves alone, so the pointer stays
        // valid while the cards are replaced.
        auto* label = menu_button(*window, "Diagnostic")->findChild<QLabel*>("lbl_text");
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();

        bool ran = false;
        // The timer is set before the menu opens and fires from the next event loop that runs, be
        // it the menu's own or the one inside QTRY_VERIFY below.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // In a lambda, QVERIFY leaves only the lambda. `ran` then stays false, and the
            // QTRY_VERIFY after the signal stops the test itself.
            QVERIFY(menu);
            QTest::mousePress(label, Qt::LeftButton);
            QCOMPARE(cards_of(*window).size(), 9);  // rebuilt while the menu is up
            // By now the card is destroyed, so the action can work only with text it holds itself.
            // The exact comparison keeps "Copy all" from being triggered too.
            for (QAction* item : menu->actions())
                if (item->text() == "Copy") item->trigger();
            menu->close();
            ran = true;
        });
        // The signal is what a right-click on the card leads to; emitting it directly opens the
        // menu without depending on mouse positions.
        emit cards_of(*window)[1]->customContextMenuRequested(QPoint(10, 10));
        QTRY_VERIFY(ran);
        QCOMPARE(clipboard->text(), QString::fromStdString(views::card_text(card)));
        QCOMPARE(titles_of(*window).first(), QString("1. Processor"));
        // A menu may be deleted only when control is back in the event loop, so the search is
        // repeated until none is left.
        QTRY_VERIFY(window->findChildren<QMenu*>().isEmpty());  // closed menus go away
    }

    void launchButtonsPassTheirTargets() {
        gui::Machine machine;
        auto window = machine.window();
        std::vector<std::string> launched;
        // The replacement records the target, so no program is started. An empty optional reports
        // success; a string is the reason for a failure.
        window->set_launcher([&](const views::Launch& what) -> std::optional<std::string> {
            launched.push_back(what.target);
            return std::nullopt;
        });
        QTest::mouseClick(action_button(*window, "💻 About this computer"), Qt::LeftButton);
        QTest::mouseClick(action_button(*window, "⚙️ System info"), Qt::LeftButton);
        window->show_drivers();
        QTest::mouseClick(action_button(*window, "📦 Installed software"), Qt::LeftButton);
        QTest::mouseClick(action_button(*window, "🔄 Software updates"), Qt::LeftButton);
        // The extra parentheses keep the commas of the list from being read as separators of the
        // macro's arguments.
        QCOMPARE(launched, (std::vector<std::string>{"ms-settings:about", "msinfo32.exe",
                                                     "ms-settings:appsfeatures",
                                                     "ms-settings:windowsupdate"}));
        QVERIFY(!window->findChild<QLabel*>("launch_hint")->isVisible());
    }

    void failingLaunchShowsAHintAndNoDialog() {
        gui::Machine machine;
        auto window = machine.window();
        window->set_launcher([](const views::Launch&) -> std::optional<std::string> {
            return "No system-information tool is installed (tried hardinfo)";
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(action_button(*window, "⚙️ System info"), Qt::LeftButton);
        auto* hint = window->findChild<QLabel*>("launch_hint");
        // isVisible() is true only when the parents are visible as well, which is why this test
        // shows the window first.
        QVERIFY(hint->isVisible());
        // The hint puts the button's title before the launcher's reason, so the user can tell
        // which button failed.
        QVERIFY(shown_text(hint).contains("System info: No system-information tool"));
        QVERIFY(shown_text(hint).contains("tried hardinfo"));
        // Each geometry is relative to the widget's own parent, so this comparison needs the hint
        // and the content area to share one.
        QVERIFY(window->main_container->geometry().contains(hint->geometry()));
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!(top->isVisible() && qobject_cast<QDialog*>(top)), "a dialog opened");
        // The window still answers, and the hint goes away by itself.
        QTest::mouseClick(menu_button(*window, "Diagnostic"), Qt::LeftButton);
        QCOMPARE(cards_of(*window).size(), 9);
        // QTRY_VERIFY gives up after 5 seconds by default. The hint may stay for longer than that
        // but has to be gone within 6.
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), 6000);
    }

    // The reasons name whole lists of programs: at the window's default width the hint wraps
    // inside the content area and shows every word, the button's emoji in colour.
    void launchHintShowsItsWholeText() {
        gui::Machine machine;
        auto window = machine.window();
        const QString reason =
            "No system-information tool is installed (tried hardinfo2, hardinfo, kinfocenter, "
            "gnome-control-center, xfce4-about, mate-system-monitor, cinnamon-settings)";
        // The launcher captures `reason` by reference, so the string has to live until the
        // launcher is replaced or no longer called.
        window->set_launcher([&](const views::Launch&) -> std::optional<std::string> {
            return reason.toStdString();
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(action_button(*window, "⚙️ System info"), Qt::LeftButton);
        auto* hint = window->findChild<QLabel*>("launch_hint");
        QVERIFY(hint->isVisible());
        // Only the end is compared, because the button's emoji stands before the title.
        QVERIFY(shown_text(hint).endsWith("System info: " + reason));
        const QRect area = window->main_container->geometry();
        QVERIFY(area.contains(hint->geometry()));
        // Tall enough for all its lines, and more than one line was needed.
        QVERIFY(hint->wordWrap());
        // heightForWidth gives the height that the wrapped text needs at the present width;
        // anything less would cut off its last lines.
        QVERIFY(hint->height() >= hint->heightForWidth(hint->width()));
        QVERIFY(hint->height() > 2 * QFontMetrics(hint->font()).lineSpacing());
        // Saturated pixels of another hue than the hint's dark red: the colour emoji.
        const QImage image = hint->grab().toImage();
        bool colour = false;
        for (int y = 0; y < image.height() && !colour; ++y)
            for (int x = 0; x < image.width() && !colour; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Red lies at both ends of the hue circle, so hues from 41 to 319 leave out the
                // hint's own colour. Greys fail on saturation. One matching pixel is enough and
                // ends both loops.
                colour = c.hsvSaturation() > 60 && c.hsvHue() > 40 && c.hsvHue() < 320;
            }
        QVERIFY2(colour, "the emoji is not drawn in colour");

        // A short reason stays on one line, no wider than it needs.
        window->set_launcher(
            [](const views::Launch&) -> std::optional<std::string> { return "not found"; });
        QTest::mouseClick(action_button(*window, "⚙️ System info"), Qt::LeftButton);
        // With a line spacing of 15 px the limit is 46 px, while the long text above had to exceed
        // 30. The hint is still open from the first click, so this also requires it to shrink for
        // the new text.
        QVERIFY(hint->height() < 2 * QFontMetrics(hint->font()).lineSpacing() + 16);
        QVERIFY(hint->width() < area.width() / 2);
    }

    // Text shaped from markup is never taken as markup itself.
    void launchHintShowsMarkupInTheReasonAsText() {
        gui::Machine machine;
        auto window = machine.window();
        window->set_launcher([](const views::Launch&) -> std::optional<std::string> {
            return "<b>/opt/<i>tool</i></b> & more";
        });
        QTest::mouseClick(action_button(*window, "⚙️ System info"), Qt::LeftButton);
        // The tags and the ampersand must come back letter for letter. Had the reason been read as
        // markup, "<b>" would be gone from the shown text.
        QVERIFY(shown_text(window->findChild<QLabel*>("launch_hint"))
                    .endsWith("<b>/opt/<i>tool</i></b> & more"));
    }

    // A screen reader takes a card as one unit: its title, then status, then content; the
    // labels inside follow in that order.
    void cardsAndLogoReadAsUnits() {
        gui::Machine machine;
        auto window = machine.window();
        window->show_network();
        QFrame* card = cards_of(*window)[1];
        QAccessibleInterface* unit = QAccessible::queryAccessibleInterface(card);
        QVERIFY(unit);
        QCOMPARE(unit->text(QAccessible::Name), QString("Interface: Ethernet"));
        const QString content = label_text(card, "lbl_content");
        QVERIFY(content.startsWith("MAC: "));
        // The description leaves out the title, which is already the name, so a reader does not
        // speak it twice.
        QCOMPARE(unit->text(QAccessible::Description), "Connected\n" + content);
        QStringList children;
        for (int i = 0; i < unit->childCount(); ++i)
            children << unit->child(i)->text(QAccessible::Name);
        QCOMPARE(children, QStringList({"Interface: Ethernet", "Connected", content}));

        // A card with a title only describes nothing more.
        window->clear_view();
        window->create_card("Alone");
        // clear_view removed the card that the earlier interface stood for, so a new one is asked
        // for before anything is read.
        unit = QAccessible::queryAccessibleInterface(cards_of(*window)[0]);
        QCOMPARE(unit->text(QAccessible::Name), QString("Alone"));
        QCOMPARE(unit->text(QAccessible::Description), QString());

        // The logo is a picture without text, so its name for a screen reader has to be set
        // separately.
        QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(window->logo);
        QCOMPARE(logo->text(QAccessible::Name), QString("tovaro"));
    }

    void cardMenuHasTheWindowsFontAndDarkColours() {
        gui::Machine machine;
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QFont font;
        QColor background, text;
        bool ran = false;
        // As in cardMenuOutlivesItsCard, the timer reaches the menu while it is open. Here a
        // missing menu still sets `ran`; the font and colours then keep their defaults and the
        // comparisons below fail.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu) {
                font = menu->font();
                const QImage image = menu->grab().toImage();
                // A point 4 px from the right edge at half height lies beside the short item
                // texts, so it gives the menu's fill.
                background = image.pixelColor(image.width() - 4, image.height() / 2);
                // The lightest pixel is the text of an item.
                text = background;
                // Starting from the fill, the scan keeps the lightest pixel. If no text were drawn
                // lighter than the fill, `text` would stay equal to it and miss the limit of 240.
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (image.pixelColor(x, y).lightness() > text.lightness())
                            text = image.pixelColor(x, y);
                menu->close();
            }
            ran = true;
        });
        emit cards_of(*window)[0]->customContextMenuRequested(QPoint(10, 10));
        QTRY_VERIFY(ran);
        QCOMPARE(font.family(), window->FONT_MAIN);
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(background.name(), QString(BUTTON_FILL));
        QVERIFY2(text.lightness() > 240, qPrintable(text.name()));  // white, antialiased
    }

    // A thrown exception must end as a hint with its message, like a returned reason, and not
    // travel on through Qt's event handling.
    void launcherThatThrowsIsAFailureToo() {
        gui::Machine machine;
        auto window = machine.window();
        window->set_launcher([](const views::Launch&) -> std::optional<std::string> {
            throw std::runtime_error("cannot fork");
        });
        QTest::mouseClick(action_button(*window, "💻 About this computer"), Qt::LeftButton);
        QVERIFY(shown_text(window->findChild<QLabel*>("launch_hint")).contains("cannot fork"));
    }

    void withoutTheMainConnectionEveryViewSaysWhy() {
        gui::Machine machine;
        // Empty connections stand for a machine whose main namespace could not be opened, while
        // the operating system's facts still answer.
        TovaroUltimateTool window(sysinfo::Connections{},
                                  std::make_unique<gui::ForwardFacts>(machine.os));
        for (auto show :
             {&TovaroUltimateTool::show_dashboard, &TovaroUltimateTool::show_network,
              &TovaroUltimateTool::show_diagnostic, &TovaroUltimateTool::show_drivers}) {
            (window.*show)();
            // One error card replaces the whole view, also where two or more cards would normally
            // stand.
            QCOMPARE(cards_of(window).size(), 1);
            QCOMPARE(label_text(cards_of(window)[0], "lbl_status"), QString("ERROR"));
            QCOMPARE(colour_of(cards_of(window)[0], "lbl_status"), QString(TOVARO_RED));
        }
    }

    // Each class the fake machine knows is made to fail and the two system facts are emptied
    // before the window exists, so building the first view in the constructor is covered as well.
    void failingQueriesNeverTakeTheWindowDown() {
        gui::Machine machine;
        for (const auto& [name, instances] : machine.w.classes) machine.w.fail_class(name);
        machine.os.identity.reset();
        machine.os.host.reset();
        auto window = machine.window();
        for (auto show :
             {&TovaroUltimateTool::show_dashboard, &TovaroUltimateTool::show_network,
              &TovaroUltimateTool::show_diagnostic, &TovaroUltimateTool::show_drivers}) {
            (window.get()->*show)();
            // How many cards appear and what they say is left open; each view must return and show
            // at least one.
            QVERIFY(!cards_of(*window).isEmpty());
        }
    }

    void emojiRenderInColour_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("gear with variation selector") << "⚙️ System info";
        QTest::newRow("laptop") << "💻 About this computer";
        QTest::newRow("menu icon hammer and wrench") << "Driver Information";
        QTest::newRow("menu icon house") << "Hardware Information";
    }
    void emojiRenderInColour() {
        QFETCH(QString, where);
        gui::Machine machine;
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The row's text is tried as an action button first. If there is none, it names a menu
        // entry, and only the entry's icon is examined.
        QWidget* widget = action_button(*window, where);
        if (!widget) widget = menu_button(*window, where)->findChild<QLabel*>("lbl_icon");
        QVERIFY(widget);
        // A monochrome glyph on the dark fills has no saturation at all.
        QVERIFY2(max_saturation(*widget) > 60, qPrintable(where));
    }

    void logoIsSharpAtTheScreensScale() {
        gui::Machine machine;
        auto window = machine.window();
        const QPixmap pixmap = window->logo->pixmap();
        QVERIFY(!pixmap.isNull());
        // The pixmap carries the screen's scale. At a ratio of 2 it must have 240x80 real pixels
        // and still cover 120x40 on screen; a plain 120x40 picture would be stretched.
        QCOMPARE(pixmap.devicePixelRatio(), qApp->devicePixelRatio());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(120, 40));
        QCOMPARE(pixmap.size(), (QSizeF(120, 40) * qApp->devicePixelRatio()).toSize());
    }

    void captionAtTheBottomOfTheSidebar() {
        gui::Machine machine;
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList lines = window->lbl_copyright->text().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1], QString("Version 1.0"));
        QCOMPARE(window->lbl_copyright->font().pixelSize(), 11);
        QCOMPARE(window->lbl_copyright->palette().color(QPalette::WindowText).name(),
                 QString("#555555"));
        const QRect r = window->lbl_copyright->geometry();
        QCOMPARE(r.left(), 20);
        // The caption keeps 20 px below it, counted from its last pixel row to the sidebar's lower
        // edge.
        QCOMPARE(window->sidebar->height() - r.bottom() - 1, 20);
        // Logo: 40 px from the top.
        QCOMPARE(window->logo->y(), 40);
        // Centred in the sidebar: (240 - 120) / 2 = 60 px on each side of the logo.
        QCOMPARE(window->logo->x(), (240 - 120) / 2);
    }
};

// The macro supplies main() with a QApplication, which widgets need, and runs the private slots as
// tests. The include after it brings in the meta-object code for a Q_OBJECT class defined in a
// source file.
QTEST_MAIN(WindowTest)
#include "test_window.moc"
