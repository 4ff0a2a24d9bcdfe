// The real window over a fake machine, on the offscreen platform. Cards, the action row, the
// sidebar and the pictures: their structure, margins and colours.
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
    // QRect::right() and bottom() name the last pixel inside, left + width - 1, so the free space
    // after a child is counted as width - right - 1. A label at 25 that is 50 wide has right() 74,
    // and in a card of 100 leaves 100 - 74 - 1 = 25. mapTo needs `ancestor` to be a real parent of
    // `child`, however many levels up.
    return QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
}

}  // namespace

// Each test builds its own machine and window, so no view or size carries over to the next. The
// machine is declared first because the window's forwarders hold references into it, and locals
// are destroyed in reverse order. Tests that measure pixels wait until the window is exposed,
// since positions are settled by the layouts and not by creating the widgets.
class WindowLookTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs this once before the first test, so the windows below are all built with the
    // appearance already applied to the application.
    void initTestCase() { apply_dark_appearance(*qApp); }

    // The rows pin the rule as a case-sensitive search for a keyword anywhere in the status: a
    // match gives green, anything else red.
    void statusColourFollowsTheKeywords_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("colour");
        const QString green = qcolor(TOVARO_GREEN).name(), red = qcolor(TOVARO_RED).name();
        QTest::newRow("OK") << "[ OK ]" << green;
        QTest::newRow("Connected") << "Connected" << green;
        QTest::newRow("HEALTHY") << "[ HEALTHY ]" << green;
        QTest::newRow("PASS") << "PASS" << green;
        // The letters O and K stand side by side inside BROKEN, so a plain substring search
        // answers green. The row keeps that result; matching whole words would change it.
        QTest::newRow("BROKEN holds OK") << "BROKEN" << green;
        // Holds "connected" but not "Connected", which is why the search must not ignore case: it
        // would turn this status green.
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
        // A new window already shows the hardware report. Without clearing, its cards would come
        // first and cards_of()[0] would not be the card made here. The count of 1 also shows that
        // the old cards are gone at once, without a turn of the event loop.
        window->clear_view();
        window->create_card("Title", {}, status);
        QCOMPARE(cards_of(*window).size(), 1);
        QCOMPARE(label_text(cards_of(*window)[0], "lbl_status"), status);
        QCOMPARE(colour_of(cards_of(*window)[0], "lbl_status"), colour);
    }

    // The four cards cover each mix of content and status, with empty strings in the last one.
    // Their indexes below follow the order of creation.
    void cardStructureAndMargins() {
        gui::Machine machine;
        auto window = machine.window();
        window->clear_view();
        window->create_card("Status only", {}, "[ OK ]");
        window->create_card("Content only", "line one\nline two, which is longer");
        window->create_card("Both", "text", "Connected");
        window->create_card("Empty texts count as absent", "", "");
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto cards = cards_of(*window);
        QCOMPARE(cards.size(), 4);

        // The header is the first item of the card's layout and is itself a layout, hence the two
        // steps down. A card whose first item were a widget would give a null layout here.
        auto header_margins = [](QFrame* card) {
            return card->layout()->itemAt(0)->layout()->contentsMargins();
        };
        // QMargins lists left, top, right, bottom. A header standing alone has 15 px above and
        // below, one with content under it 10. The last card is measured as a header alone
        // although empty strings were passed for both texts.
        QCOMPARE(header_margins(cards[0]), QMargins(20, 15, 20, 15));
        QCOMPARE(header_margins(cards[1]), QMargins(20, 10, 20, 10));
        QCOMPARE(header_margins(cards[2]), QMargins(20, 10, 20, 10));
        QCOMPARE(header_margins(cards[3]), QMargins(20, 15, 20, 15));

        // findChild gives null when there is no such label, so an absent text must create no label
        // at all; an empty label would fail here.
        QVERIFY(!cards[0]->findChild<QLabel*>("lbl_content"));
        QVERIFY(!cards[1]->findChild<QLabel*>("lbl_status"));
        QVERIFY(!cards[3]->findChild<QLabel*>("lbl_status"));
        QVERIFY(!cards[3]->findChild<QLabel*>("lbl_content"));

        // Content: 25 px left and right, nothing above (the header's own margin), 15 below.
        for (QFrame* card : {cards[1], cards[2]}) {
            auto* content = card->findChild<QLabel*>("lbl_content");
            const QRect r = rect_in(content, card);
            QCOMPARE(r.left(), 25);
            QCOMPARE(card->width() - r.right() - 1, 25);
            QCOMPARE(card->height() - r.bottom() - 1, 15);
            // bottom() is the header's last pixel row, so + 1 means the content starts on the very
            // next row with no spacing between.
            QCOMPARE(r.top(), card->layout()->itemAt(0)->geometry().bottom() + 1);
            // With plain text, angle brackets in a device name show as typed instead of being read
            // as markup.
            QCOMPARE(content->textFormat(), Qt::PlainText);
            QCOMPARE(content->textInteractionFlags(), Qt::NoTextInteraction);
            QCOMPARE(content->palette().color(QPalette::WindowText).name(), QString("#ffffff"));
        }
        auto* status = cards[2]->findChild<QLabel*>("lbl_status");
        // The last pixel of the status sits 20 px inside the card: in a card 600 wide, right() is
        // 600 - 20 - 1 = 579.
        QCOMPARE(rect_in(status, cards[2]).right(), cards[2]->width() - 20 - 1);
        QCOMPARE(rect_in(cards[0]->findChild<QLabel*>("lbl_title"), cards[0]).left(), 20);

        // Fonts: title 15 bold, status 13 bold, content 12, all in the main family.
        auto* title = cards[2]->findChild<QLabel*>("lbl_title");
        // pixelSize() is -1 for a font set in points, so these checks also require that sizes are
        // given in pixels.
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
        // Neighbours are measured edge to edge: if one card's bottom() is 107 and the next one's
        // top() is 124, the gap is 124 - 107 - 1 = 16.
        for (int i = 1; i < cards.size(); ++i)
            QCOMPARE(rect_in(cards[i], area).top() - rect_in(cards[i - 1], area).bottom() - 1, 16);
    }

    // Distances are taken inside the scroll area's inner widget, so they don't depend on how far
    // the view is scrolled.
    void actionRowStandsBelowTheCards() {
        gui::Machine machine;
        auto window = machine.window();
        window->show_drivers();  // margin 5 left and right
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QWidget* area = window->main_container->widget();
        const QRect card = rect_in(cards_of(*window).last(), area);
        const QRect row = rect_in(area->findChild<QFrame*>("action_row"), area);
        QCOMPARE(row.top() - card.bottom() - 1, 28);
        QCOMPARE(row.left(), 5);
        const QRect left = rect_in(action_button(*window, "📦 Installed software"), area);
        const QRect right = rect_in(action_button(*window, "🔄 Software updates"), area);
        // 5 px of side margin for the row, then 10 px inside it before the first button. The next
        // check mirrors this on the right.
        QCOMPARE(left.left(), 5 + 10);
        QCOMPARE(area->width() - 5 - right.right() - 1, 10);
        // The accessible name joins emoji and words, and action_button() searches by it; on the
        // button itself they are two labels.
        auto* update = action_button(*window, "🔄 Software updates");
        QCOMPARE(update->findChild<QLabel*>("lbl_text")->text(), QString("Software updates"));
        QCOMPARE(update->findChild<QLabel*>("lbl_text")->font().pixelSize(), 12);
        QCOMPARE(update->findChild<QLabel*>("lbl_icon")->text(), QString("🔄"));

        // `area` is used again after the switch, so a view may replace what is in the inner widget
        // but not the widget itself.
        window->show_dashboard();  // no side margin
        const QRect hardware_row = rect_in(area->findChild<QFrame*>("action_row"), area);
        QCOMPARE(hardware_row.left(), 0);
    }

    // Both resizes are compared with the first content width, at the starting 1150 px: 1500 - 1150
    // = 350 more, 900 - 1150 = 250 less. The content area must take up the whole difference.
    void sidebarKeepsItsWidthOnResize() {
        gui::Machine machine;
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->sidebar->width(), 240);
        const int content_width = window->main_container->width();
        window->resize(1500, 1000);
        // The layout follows the resize through the event loop, so this retries until it has. The
        // sidebar's width is read afterwards, when a wrong stretch would show.
        QTRY_COMPARE(window->main_container->width(), content_width + 350);
        QCOMPARE(window->sidebar->width(), 240);
        window->resize(900, 700);
        QTRY_COMPARE(window->main_container->width(), content_width - 250);
        QCOMPARE(window->sidebar->width(), 240);
        QCOMPARE(window->sidebar->height(), window->centralWidget()->height());
        // 20 px around the content area.
        QCOMPARE(window->main_container->geometry().topLeft(), QPoint(240 + 20, 20));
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
        QCOMPARE(window->sidebar->height() - r.bottom() - 1, 20);
        // Logo: 40 px from the top.
        QCOMPARE(window->logo->y(), 40);
        // Centred: 240 px of sidebar less 120 px of logo leaves 60 px on each side.
        QCOMPARE(window->logo->x(), (240 - 120) / 2);
    }

    void emojiRenderInColour_data() {
        QTest::addColumn<QString>("where");
        // The gear character can also be drawn as a plain text symbol; the variation selector
        // after it asks for the emoji form.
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
        // The first two rows name action buttons and the last two menu entries. action_button()
        // returns null for a menu title, and the lookup then goes to the sidebar.
        QWidget* widget = action_button(*window, where);
        // Just the icon label is grabbed, so colour elsewhere in the menu button cannot satisfy
        // the check.
        if (!widget) widget = menu_button(*window, where)->findChild<QLabel*>("lbl_icon");
        QVERIFY(widget);
        // A monochrome glyph on the dark fills has no saturation at all.
        QVERIFY2(max_saturation(*widget) > 60, qPrintable(where));
    }

    // At a scale of 2 the pixmap must hold 240 x 80 real pixels and still measure 120 x 40 in
    // layout units. One left at 120 x 40 real pixels would be stretched and blurred.
    void logoIsSharpAtTheScreensScale() {
        gui::Machine machine;
        auto window = machine.window();
        const QPixmap pixmap = window->logo->pixmap();
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.devicePixelRatio(), qApp->devicePixelRatio());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(120, 40));
        QCOMPARE(pixmap.size(), (QSizeF(120, 40) * qApp->devicePixelRatio()).toSize());
    }
};

// The class is declared in a .cpp file, so the code moc makes for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(WindowLookTest)
#include "test_window_look.moc"
