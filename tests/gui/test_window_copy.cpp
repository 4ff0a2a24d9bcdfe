// The real window over a fake machine, on the offscreen platform. Copying: a card's menu ("Copy",
// "Copy all") and Ctrl+C.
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

class WindowCopyTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { apply_dark_appearance(*qApp); }

    void copyCardCopyAllAndCtrlC() {
        gui::Machine machine;
        auto window = machine.window();
        window->show_network();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const views::View view = window->current_view();
        QCOMPARE(view.cards.size(), size_t(3));

        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QVERIFY(choose_from_card_menu(cards_of(*window)[1], "Copy"));
        QCOMPARE(clipboard->text(), QString::fromStdString(views::card_text(view.cards[1])));
        QVERIFY(clipboard->text().startsWith("Interface: Ethernet\nConnected\nMAC: "));

        clipboard->clear();
        QVERIFY(choose_from_card_menu(cards_of(*window)[2], "Copy all"));
        QCOMPARE(clipboard->text(), QString::fromStdString(views::view_text(view)));

        clipboard->clear();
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
        const views::Card card = window->current_view().cards[1];
        auto* label = menu_button(*window, "Diagnostic")->findChild<QLabel*>("lbl_text");
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();

        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QTest::mousePress(label, Qt::LeftButton);
            QCOMPARE(cards_of(*window).size(), 9);  // rebuilt while the menu is up
            for (QAction* item : menu->actions())
                if (item->text() == "Copy") item->trigger();
            menu->close();
            ran = true;
        });
        emit cards_of(*window)[1]->customContextMenuRequested(QPoint(10, 10));
        QTRY_VERIFY(ran);
        QCOMPARE(clipboard->text(), QString::fromStdString(views::card_text(card)));
        QCOMPARE(titles_of(*window).first(), QString("1. Processor"));
        QTRY_VERIFY(window->findChildren<QMenu*>().isEmpty());  // closed menus go away
    }

    void cardMenuHasTheWindowsFontAndDarkColours() {
        gui::Machine machine;
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QFont font;
        QColor background, text;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu) {
                font = menu->font();
                const QImage image = menu->grab().toImage();
                background = image.pixelColor(image.width() - 4, image.height() / 2);
                // The lightest pixel is the text of an item.
                text = background;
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
        QCOMPARE(background.name(), qcolor(BUTTON_FILL).name());
        QVERIFY2(text.lightness() > 240, qPrintable(text.name()));  // white, antialiased
    }
};

QTEST_MAIN(WindowCopyTest)
#include "test_window_copy.moc"
