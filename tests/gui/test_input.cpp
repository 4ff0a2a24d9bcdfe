// Pointer and keyboard as a person uses them: events go through the window as the platform
// delivers them (hit testing, enter and leave), not straight to a chosen widget.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "window_fixture.h"
#include "window_probe.h"

using namespace gui;

namespace {

// Where a part of a menu entry lies in the window: "lbl_icon", "lbl_text", or "" for the
// free strip between the entry's left edge and its icon.
QPoint point_on(const TovaroUltimateTool& window, const QString& entry, const QString& part) {
    QPushButton* button = menu_button(window, entry);
    if (part.isEmpty()) return button->mapTo(&window, QPoint(7, button->height() / 2));
    const QWidget* label = button->findChild<QLabel*>(part);
    return label->mapTo(&window, label->rect().center());
}

// The colour the window shows at a spot of a widget, backgrounds of its parents included.
QColor colour_at(TovaroUltimateTool& window, const QWidget* widget, QPoint at) {
    const QPoint in_window = widget->mapTo(&window, at);
    return window.grab(QRect(in_window, QSize(1, 1))).toImage().pixelColor(0, 0);
}

// The colour of the free strip of an entry, left of its icon and clear of the rounded corners.
QColor entry_fill(TovaroUltimateTool& window, const QString& entry) {
    QPushButton* button = menu_button(window, entry);
    return colour_at(window, button, QPoint(7, button->height() / 2));
}

bool is_focus_mark(const QColor& colour) { return colour.name() == qcolor(TOVARO_GREEN).name(); }

class Shown {
  public:
    Shown() : window_(machine_.window()) {
        window_->show();
        QApplication::setActiveWindow(window_.get());
    }
    gui::Machine& machine() { return machine_; }
    TovaroUltimateTool& window() { return *window_; }
    QWindow* handle() { return window_->windowHandle(); }

  private:
    gui::Machine machine_;
    std::unique_ptr<TovaroUltimateTool> window_;
};

}  // namespace

class InputTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { apply_dark_appearance(*qApp); }

    // Each entry is reached from the content area, from the title of the entry above and
    // from below; on the icon, the title or the free strip it shows the hover fill.
    void hoverFillsTheEntryWhereverThePointerIs_data() {
        QTest::addColumn<QString>("from_entry");
        QTest::addColumn<QString>("from_part");
        QTest::addColumn<QString>("part");
        const QStringList parts = {"lbl_icon", "lbl_text", ""};
        for (const QString& part : parts) {
            const QString name = part.isEmpty() ? "free strip" : part;
            QTest::newRow(qPrintable("content area -> " + name)) << ""
                                                                 << "" << part;
            QTest::newRow(qPrintable("entry above -> " + name)) << "Hardware Information"
                                                                << "lbl_text" << part;
            QTest::newRow(qPrintable("entry below -> " + name)) << "Diagnostic"
                                                                << "lbl_icon" << part;
        }
    }
    void hoverFillsTheEntryWhereverThePointerIs() {
        QFETCH(QString, from_entry);
        QFETCH(QString, from_part);
        QFETCH(QString, part);
        Shown shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window()));
        TovaroUltimateTool& window = shown.window();
        const QString entry = "Network Information";
        QCOMPARE(entry_fill(window, entry).name(), qcolor(SIDEBAR_BG).name());

        const QPoint start = from_entry.isEmpty() ? window.main_container->geometry().center()
                                                  : point_on(window, from_entry, from_part);
        QTest::mouseMove(shown.handle(), start);
        QTest::mouseMove(shown.handle(), point_on(window, entry, part));
        QTRY_COMPARE(entry_fill(window, entry).name(), qcolor(BUTTON_FILL).name());
        if (!from_entry.isEmpty())  // the entry left behind lost its fill
            QCOMPARE(entry_fill(window, from_entry).name(), qcolor(SIDEBAR_BG).name());

        QTest::mouseMove(shown.handle(), window.main_container->geometry().center());
        QTRY_COMPARE(entry_fill(window, entry).name(), qcolor(SIDEBAR_BG).name());
    }

    void clickOnAnyPartOfAnEntryOpensItsView_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("icon") << "lbl_icon";
        QTest::newRow("title") << "lbl_text";
        QTest::newRow("free strip") << "";
    }
    void clickOnAnyPartOfAnEntryOpensItsView() {
        QFETCH(QString, part);
        Shown shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window()));
        TovaroUltimateTool& window = shown.window();
        QCOMPARE(first_title(window), QString("HARDWARE INFORMATION"));
        const QPoint at = point_on(window, "Network Information", part);
        QTest::mouseMove(shown.handle(), at);
        QTest::mouseClick(shown.handle(), Qt::LeftButton, {}, at);
        QCOMPARE(first_title(window), QString("Network Summary"));
        // Once only: a press on a label opens the view, its release adds nothing.
        const auto queries = shown.machine().w.queries.size();
        QTest::mouseClick(shown.handle(), Qt::RightButton, {}, at);
        QCOMPARE(shown.machine().w.queries.size(), queries);
    }

    void keysActivateAFocusedMenuEntry_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysActivateAFocusedMenuEntry() {
        QFETCH(int, key);
        Shown shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window()));
        TovaroUltimateTool& window = shown.window();
        QPushButton* entry = menu_button(window, "Diagnostic");
        entry->setFocus(Qt::TabFocusReason);
        QVERIFY(entry->hasFocus());
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(shown.handle(), Qt::Key(key), modifiers);
        QCOMPARE(first_title(window), QString("1. Processor"));
    }

    void keysActivateAFocusedActionButton_data() { keysActivateAFocusedMenuEntry_data(); }
    void keysActivateAFocusedActionButton() {
        QFETCH(int, key);
        Shown shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window()));
        TovaroUltimateTool& window = shown.window();
        std::vector<std::string> launched;
        window.set_launcher([&](const views::Launch& what) -> std::optional<std::string> {
            launched.push_back(what.target);
            return std::nullopt;
        });
        window.show_drivers();
        QPushButton* button = action_button(window, "🔄 Software updates");
        button->setFocus(Qt::TabFocusReason);
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(shown.handle(), Qt::Key(key), modifiers);
        QCOMPARE(launched, std::vector<std::string>{"ms-settings:windowsupdate"});
        // With a modifier, Return is some other command's, not the button's.
        QTest::keyClick(shown.handle(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(launched.size(), size_t(1));
    }

    // Tab walks the menu, then the content area, then the buttons of the view; whatever has
    // the focus carries the green mark, and nothing else does.
    void focusedControlsShowAMark() {
        Shown shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window()));
        TovaroUltimateTool& window = shown.window();
        QPushButton* first = menu_button(window, "Hardware Information");
        QPushButton* second = menu_button(window, "Network Information");
        const QPoint edge(1, first->height() / 2);  // on the entry's border
        QVERIFY(!is_focus_mark(colour_at(window, first, edge)));

        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(is_focus_mark(colour_at(window, first, edge)));
        QVERIFY(!is_focus_mark(colour_at(window, second, edge)));
        QTest::keyClick(shown.handle(), Qt::Key_Tab);
        QVERIFY(second->hasFocus());
        QTRY_VERIFY(is_focus_mark(colour_at(window, second, edge)));
        QVERIFY(!is_focus_mark(colour_at(window, first, edge)));

        // Past the last entry: the content area, ringed in its margin.
        QTest::keyClick(shown.handle(), Qt::Key_Tab);
        QTest::keyClick(shown.handle(), Qt::Key_Tab);
        QTest::keyClick(shown.handle(), Qt::Key_Tab);
        QVERIFY(window.main_container->hasFocus());
        const QRect area = window.main_container->geometry();
        const QPoint ring(area.center().x(), area.top() - 2);
        QTRY_VERIFY(is_focus_mark(colour_at(window, window.centralWidget(), ring)));

        // Then the buttons below the report.
        QTest::keyClick(shown.handle(), Qt::Key_Tab);
        QPushButton* about = action_button(window, "💻 About this computer");
        QVERIFY(about->hasFocus());
        QTRY_VERIFY(!is_focus_mark(colour_at(window, window.centralWidget(), ring)));
        QTRY_VERIFY(is_focus_mark(colour_at(window, about, QPoint(1, about->height() / 2))));
    }

    void contentAreaScrollsWithArrowAndPageKeys() {
        Shown shown;
        for (int i = 0; i < 200; ++i)  // many pages of them
            shown.machine().w.add(
                "Win32_PnPSignedDriver",
                {{"DeviceName", fake::text(("Device " + std::to_string(i)).c_str())},
                 {"DriverVersion", fake::text("1.0")}});
        TovaroUltimateTool& window = shown.window();
        window.show_drivers();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QScrollBar* bar = window.main_container->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        window.main_container->setFocus(Qt::TabFocusReason);
        QCOMPARE(bar->value(), 0);

        QTest::keyClick(shown.handle(), Qt::Key_Down);
        const int line = bar->value();
        QVERIFY(line > 0);
        QTest::keyClick(shown.handle(), Qt::Key_PageDown);
        QVERIFY(bar->value() - line > line);  // a page is more than a line
        QTest::keyClick(shown.handle(), Qt::Key_PageUp);
        QCOMPARE(bar->value(), line);
        QTest::keyClick(shown.handle(), Qt::Key_Up);
        QCOMPARE(bar->value(), 0);
    }
};

QTEST_MAIN(InputTest)
#include "test_input.moc"
