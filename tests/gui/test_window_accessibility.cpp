// The real window over a fake machine, on the offscreen platform. What a screen reader is given:
// names, roles and the order of a card's parts.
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

class WindowAccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { apply_dark_appearance(*qApp); }

    void menuEntriesHaveAccessibleNamesAndNoText() {
        gui::Machine machine;
        auto window = machine.window();
        QStringList names;
        for (auto* button : window->sidebar->findChildren<QPushButton*>("menu_button")) {
            names << button->accessibleName();
            QVERIFY(button->text().isEmpty());
            QCOMPARE(button->height(), 45);
            // Icon at x = 15, title at x = 50, both vertically centred.
            auto* icon = button->findChild<QLabel*>("lbl_icon");
            auto* title = button->findChild<QLabel*>("lbl_text");
            QCOMPARE(icon->x(), 15);
            QCOMPARE(title->x(), 50);
            QVERIFY(qAbs(icon->geometry().center().y() - 22) <= 1);
            QVERIFY(qAbs(title->geometry().center().y() - 22) <= 1);
            QCOMPARE(title->text(), button->accessibleName());
        }
        QStringList titles;
        for (const auto& entry : views::VIEW_TABLE)
            titles << QString::fromUtf8(entry.title.data(), entry.title.size());
        QCOMPARE(names, titles);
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
        QCOMPARE(unit->text(QAccessible::Description), "Connected\n" + content);
        QStringList children;
        for (int i = 0; i < unit->childCount(); ++i)
            children << unit->child(i)->text(QAccessible::Name);
        QCOMPARE(children, QStringList({"Interface: Ethernet", "Connected", content}));

        // A card with a title only describes nothing more.
        window->clear_view();
        window->create_card("Alone");
        unit = QAccessible::queryAccessibleInterface(cards_of(*window)[0]);
        QCOMPARE(unit->text(QAccessible::Name), QString("Alone"));
        QCOMPARE(unit->text(QAccessible::Description), QString());

        QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(window->logo);
        QCOMPARE(logo->text(QAccessible::Name), QString("tovaro"));
    }
};

QTEST_MAIN(WindowAccessibilityTest)
#include "test_window_accessibility.moc"
