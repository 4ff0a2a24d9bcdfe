// The Qt window lays itself out with Qt's layouts; the Win32 window asks app/layout.h for every
// rectangle. Both must come to the same picture: here the Qt window's geometry is held against
// the layout step, fed with the sizes of the Qt window's own labels.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/layout.h"
#include "window_fixture.h"
#include "window_probe.h"

using namespace gui;

// Rectangles in the failure messages.
namespace QTest {
template <>
char* toString(const shell::Rect& r) {
    return qstrdup(QString("{%1, %2, %3 x %4}")
                       .arg(r.x)
                       .arg(r.y)
                       .arg(r.width)
                       .arg(r.height)
                       .toUtf8()
                       .constData());
}
}  // namespace QTest

namespace {

shell::Size size_of(const QWidget* widget) { return {widget->width(), widget->height()}; }

shell::Rect rect_of(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Where `widget` lies in `frame`'s coordinates.
shell::Rect rect_in(const QWidget* widget, const QWidget* frame) {
    return rect_of(QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()));
}

std::optional<shell::Size> label_size(const QWidget* parent, const char* name) {
    if (const auto* label = parent->findChild<QLabel*>(name)) return size_of(label);
    return std::nullopt;
}

// The layout step's input, measured off the window as the Win32 window measures its texts.
shell::ContentInput measured(const TovaroUltimateTool& window) {
    shell::ContentInput in;
    in.area = size_of(window.main_container);
    for (const QFrame* card : cards_of(window))
        in.cards.push_back({*label_size(card, "lbl_title"), label_size(card, "lbl_status"),
                            label_size(card, "lbl_content")});
    if (const auto& row = window.current_view().actions) {
        shell::RowInput input{row->margin_x, {}};
        // The layout takes the buttons in the view's order; the window shows them in that order
        // on each side.
        for (const auto& button : row->buttons) {
            const QPushButton* widget = action_button(window, QString::fromStdString(button.text));
            const auto icon = label_size(widget, "lbl_icon");
            input.buttons.push_back(
                {icon.value_or(shell::Size{}), *label_size(widget, "lbl_text"), button.side});
        }
        in.row = input;
    }
    return in;
}

// A driver named in 300 characters; its name.
std::string add_long_driver(gui::Machine& machine) {
    std::string name = "Realtek High Definition Audio Device";
    for (int i = 1; name.size() < 300; ++i) name += " Extension " + std::to_string(i);
    name.resize(300);
    machine.w.add("Win32_PnPSignedDriver", {{"DeviceName", fake::text(name.c_str())},
                                            {"DriverVersion", fake::text("6.0.1")}});
    return name;
}

}  // namespace

class GeometryTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { apply_dark_appearance(*qApp); }

    // A 300-character driver name at the default size: the view stays as wide as the content
    // area (the card's right end and both buttons in view, no sideways bar); the line is drawn
    // cut with an ellipsis inside its card; the copy and the label's text keep it whole.
    void longLineIsCutToTheCard() {
        gui::Machine machine;
        const std::string name = add_long_driver(machine);
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->show_view(views::VIEW_TABLE[3]);
        const QWidget* viewport = window->main_container->viewport();
        QTRY_VERIFY(!cards_of(*window).isEmpty() && cards_of(*window).constFirst()->y() > 0);
        QTest::qWait(50);
        QVERIFY(!window->main_container->horizontalScrollBar()->isVisible());
        QCOMPARE(window->main_container->widget()->width(), viewport->width());
        QFrame* card = cards_of(*window).constFirst();
        QCOMPARE(card->geometry().right() + 1, viewport->width() - shell::CARD_MARGIN_X);
        for (const auto& button : window->current_view().actions->buttons) {
            const QPushButton* widget = action_button(*window, QString::fromStdString(button.text));
            const QRect in_view(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
            QVERIFY2(viewport->rect().contains(in_view), button.text.c_str());
        }
        auto* content = card->findChild<QLabel*>("lbl_content");
        QVERIFY(content->text().contains(QString::fromStdString(name)));
        // The drawn line ends inside the label, short of its right end.
        const QImage picture = content->grab().toImage();
        int rightmost_ink = -1;
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (qGray(picture.pixel(x, y)) > 128) rightmost_ink = x;
        QVERIFY(rightmost_ink > picture.width() / 2);
        QVERIFY(rightmost_ink < picture.width());
        QVERIFY(choose_from_card_menu(card, shell::CARD_MENU_COPY));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QString::fromStdString(name)));
    }

    void shellIsWhereTheLayoutStepPutsIt() {
        gui::Machine machine;
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QWidget* central = window->centralWidget();
        const auto entries = window->sidebar->findChildren<QPushButton*>("menu_button");
        const shell::ShellLayout expected =
            shell::shell_layout({size_of(central), 1.0, size_of(window->logo),
                                 size_of(window->lbl_copyright), static_cast<int>(entries.size())});
        QCOMPARE(rect_in(window->sidebar, central), expected.sidebar);
        QCOMPARE(rect_in(window->logo, central), expected.logo);
        QCOMPARE(entries.size(), qsizetype(expected.menu.size()));
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(rect_in(entries[i], central), expected.menu[i]);
            const QWidget* icon = entries[i]->findChild<QLabel*>("lbl_icon");
            const QWidget* title = entries[i]->findChild<QLabel*>("lbl_text");
            const shell::MenuEntryLayout inside =
                shell::menu_entry_layout(size_of(entries[i]), size_of(icon), size_of(title), 1.0);
            QCOMPARE(rect_in(icon, entries[i]), inside.icon);
            QCOMPARE(rect_in(title, entries[i]), inside.title);
        }
        QCOMPARE(rect_in(window->lbl_copyright, central), expected.caption);
        QCOMPARE(rect_in(window->main_container, central), expected.content);
    }

    void contentIsWhereTheLayoutStepPutsIt_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("drivers");     // added to the machine's two
        QTest::addColumn<bool>("long_name");  // and one named in 300 characters
        // Cards with status and content, header-only cards, one long card; rows with buttons
        // on one side or on both, with and without the view's own margin.
        for (std::size_t i = 0; i < views::VIEW_TABLE.size(); ++i)
            QTest::newRow(views::VIEW_TABLE[i].id.data()) << int(i) << 0 << false;
        // Taller than the content area: the scroll bar takes its width from the viewport.
        QTest::newRow("drivers, scrolling") << 3 << 80 << false;
        // A line longer than the area: cut to the card, as wide as the area.
        QTest::newRow("drivers, a long name") << 3 << 0 << true;
    }
    void contentIsWhereTheLayoutStepPutsIt() {
        QFETCH(int, view);
        QFETCH(int, drivers);
        QFETCH(bool, long_name);
        gui::Machine machine;
        for (int i = 0; i < drivers; ++i)
            machine.w.add("Win32_PnPSignedDriver",
                          {{"DeviceName", fake::text(("Device " + std::to_string(i)).c_str())},
                           {"DriverVersion", fake::text("1.0")}});
        if (long_name) add_long_driver(machine);
        auto window = machine.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->show_view(views::VIEW_TABLE[view]);
        // Until the scroll area has sized the stack to its cards (a pass or two of the loop).
        const QWidget* content = window->main_container->widget();
        const QWidget* viewport = window->main_container->viewport();
        QTRY_VERIFY(!cards_of(*window).isEmpty() && cards_of(*window).constFirst()->y() > 0);
        QTRY_COMPARE(content->height(),
                     qMax(viewport->height(), content->layout()->sizeHint().height()));

        const shell::ContentLayout expected = shell::content_layout(measured(*window));
        QCOMPARE(rect_of(window->main_container->viewport()->geometry()), expected.viewport);
        QCOMPARE(window->main_container->verticalScrollBar()->isVisible(), expected.bar.visible);
        QCOMPARE(window->main_container->horizontalScrollBar()->isVisible(), expected.hbar.visible);
        QVERIFY(!expected.hbar.visible);
        QCOMPARE(expected.bar.visible, drivers > 0);
        const auto cards = cards_of(*window);
        QCOMPARE(cards.size(), qsizetype(expected.cards.size()));
        for (int i = 0; i < cards.size(); ++i) {
            const shell::CardLayout& card = expected.cards[i];
            QCOMPARE(rect_in(cards[i], content), card.frame);
            QCOMPARE(rect_in(cards[i]->findChild<QLabel*>("lbl_title"), cards[i]), card.title);
            if (card.status)
                QCOMPARE(rect_in(cards[i]->findChild<QLabel*>("lbl_status"), cards[i]),
                         *card.status);
            if (card.content)
                QCOMPARE(rect_in(cards[i]->findChild<QLabel*>("lbl_content"), cards[i]),
                         *card.content);
        }
        const auto& row = window->current_view().actions;
        QCOMPARE(bool(row), bool(expected.row));
        if (!row) return;
        QCOMPARE(rect_in(content->findChild<QFrame*>("action_row"), content), *expected.row);
        for (std::size_t i = 0; i < row->buttons.size(); ++i) {
            const QPushButton* button =
                action_button(*window, QString::fromStdString(row->buttons[i].text));
            const shell::ButtonLayout& place = expected.buttons[i];
            QCOMPARE(rect_in(button, content), place.frame);
            QCOMPARE(rect_in(button->findChild<QLabel*>("lbl_text"), button), place.text);
            if (place.icon)
                QCOMPARE(rect_in(button->findChild<QLabel*>("lbl_icon"), button), *place.icon);
        }
    }
};

QTEST_MAIN(GeometryTest)
#include "test_geometry.moc"
