// The real window over a fake machine, on the offscreen platform. The action buttons: what they
// open, and the hint when a tool cannot be opened.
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

class WindowLaunchTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { apply_dark_appearance(*qApp); }

    void launchButtonsPassTheirTargets() {
        gui::Machine machine;
        auto window = machine.window();
        std::vector<std::string> launched;
        window->set_launcher([&](const views::Launch& what) -> std::optional<std::string> {
            launched.push_back(what.target);
            return std::nullopt;
        });
        QTest::mouseClick(action_button(*window, "💻 About this computer"), Qt::LeftButton);
        QTest::mouseClick(action_button(*window, "⚙️ System info"), Qt::LeftButton);
        window->show_drivers();
        QTest::mouseClick(action_button(*window, "📦 Installed software"), Qt::LeftButton);
        QTest::mouseClick(action_button(*window, "🔄 Software updates"), Qt::LeftButton);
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
        QVERIFY(hint->isVisible());
        QVERIFY(shown_text(hint).contains("System info: No system-information tool"));
        QVERIFY(shown_text(hint).contains("tried hardinfo"));
        QVERIFY(window->main_container->geometry().contains(hint->geometry()));
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!(top->isVisible() && qobject_cast<QDialog*>(top)), "a dialog opened");
        // The window still answers, and the hint goes away by itself.
        QTest::mouseClick(menu_button(*window, "Diagnostic"), Qt::LeftButton);
        QCOMPARE(cards_of(*window).size(), 9);
        // Its timer, not the test, waits the seconds: it runs, and its end hides the hint.
        auto* timer = window->findChild<QTimer*>("launch_hint_timer");
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), shell::HINT_SHOWN_MS);
        timer->start(0);
        QTRY_VERIFY(!hint->isVisible());
    }

    // The reasons name whole lists of programs: at the window's default width the hint wraps
    // inside the content area and shows every word, the button's emoji in colour.
    void launchHintShowsItsWholeText() {
        gui::Machine machine;
        auto window = machine.window();
        const QString reason =
            "No system-information tool is installed (tried hardinfo2, hardinfo, kinfocenter, "
            "gnome-control-center, xfce4-about, mate-system-monitor, cinnamon-settings)";
        window->set_launcher([&](const views::Launch&) -> std::optional<std::string> {
            return reason.toStdString();
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(action_button(*window, "⚙️ System info"), Qt::LeftButton);
        auto* hint = window->findChild<QLabel*>("launch_hint");
        QVERIFY(hint->isVisible());
        QVERIFY(shown_text(hint).endsWith("System info: " + reason));
        const QRect area = window->main_container->geometry();
        QVERIFY(area.contains(hint->geometry()));
        // Tall enough for all its lines, and more than one line was needed.
        QVERIFY(hint->wordWrap());
        QVERIFY(hint->height() >= hint->heightForWidth(hint->width()));
        QVERIFY(hint->height() > 2 * QFontMetrics(hint->font()).lineSpacing());
        // Saturated pixels of another hue than the hint's dark red: the colour emoji.
        const QImage image = hint->grab().toImage();
        bool colour = false;
        for (int y = 0; y < image.height() && !colour; ++y)
            for (int x = 0; x < image.width() && !colour; ++x) {
                const QColor c = image.pixelColor(x, y);
                colour = c.hsvSaturation() > 60 && c.hsvHue() > 40 && c.hsvHue() < 320;
            }
        QVERIFY2(colour, "the emoji is not drawn in colour");

        // A short reason stays on one line, no wider than it needs.
        window->set_launcher(
            [](const views::Launch&) -> std::optional<std::string> { return "not found"; });
        QTest::mouseClick(action_button(*window, "⚙️ System info"), Qt::LeftButton);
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
        QVERIFY(shown_text(window->findChild<QLabel*>("launch_hint"))
                    .endsWith("<b>/opt/<i>tool</i></b> & more"));
    }

    void launcherThatThrowsIsAFailureToo() {
        gui::Machine machine;
        auto window = machine.window();
        window->set_launcher([](const views::Launch&) -> std::optional<std::string> {
            throw std::runtime_error("cannot fork");
        });
        QTest::mouseClick(action_button(*window, "💻 About this computer"), Qt::LeftButton);
        QVERIFY(shown_text(window->findChild<QLabel*>("launch_hint")).contains("cannot fork"));
    }
};

QTEST_MAIN(WindowLaunchTest)
#include "test_window_launch.moc"
