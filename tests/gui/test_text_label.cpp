// The labels that lay their text out once must size and draw like the plain QLabel they
// replace, and follow later changes of text and font.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QtTest>

#include "app/qt/text_label.h"
#include "window_probe.h"

using gui::max_saturation;

namespace {

using namespace qt_window;

// Builds labels from the same text, font and pixel size, and compares their size hints, their
// drawn pixels and the colour of their emoji. `make` serves all the tests and returns a label
// without a parent, so the caller owns it and puts it into a unique_ptr. The labels are never
// shown: grab() renders them as they are, at the size the test gave them.
template <class Label>
Label* make(const QString& text, int pixel_size) {
    auto* label = new Label;
    label->setTextFormat(Qt::PlainText);
    QFont font("DejaVu Sans");
    font.setPixelSize(pixel_size);
    label->setFont(font);
    label->setText(text);
    return label;
}

// Pixels that differ from the first one, i.e. drawn text.
int inked_pixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    // The corner pixel stands for the background, so this only works while no text reaches the top
    // left corner.
    const QRgb background = image.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != background;
    return inked;
}

}  // namespace

class TextLabelTest : public QObject {
    Q_OBJECT
  private slots:
    void sizesLikeAPlainLabel_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << "Hostname: vm";
        QTest::newRow("report") << "MODEL & MAINBOARD\n-----------------------------------\n"
                                   "Product: ThinkPad\n\n• SSD 477 GB";
        // The newline at the end opens a second, empty line, which has to count towards the
        // height.
        QTest::newRow("trailing empty line") << "a\n";
    }
    void sizesLikeAPlainLabel() {
        QFETCH(QString, text);
        std::unique_ptr<QLabel> plain(make<QLabel>(text, 12));
        std::unique_ptr<QLabel> ours(make<TextLabel>(text, 12));
        const QSize a = plain->sizeHint(), b = ours->sizeHint();
        // Two pixels of difference are allowed each way: 100 against 102 passes, 100 against 103
        // fails.
        QVERIFY2(qAbs(a.width() - b.width()) <= 2 && qAbs(a.height() - b.height()) <= 2,
                 qPrintable(QString("QLabel %1x%2, TextLabel %3x%4")
                                .arg(a.width())
                                .arg(a.height())
                                .arg(b.width())
                                .arg(b.height())));
        QCOMPARE(ours->text(), text);
    }

    // A line that starts with a right-to-left name still reads from the left, as in the
    // Windows window: it draws exactly as the same line behind a left-to-right mark would.
    // Laid out from the right, the bullet would stand last and the version first.
    void rightToLeftNamesKeepTheLineReadingFromTheLeft_data() {
        QTest::addColumn<QString>("text");
        const QString hebrew = QString::fromUtf8(
            "\xD7\x9E\xD7\xA0\xD7\x94\xD7\x9C "
            "\xD7\x94\xD7\xAA\xD7\xA7\xD7\x9F");
        const QString arabic =
            QString::fromUtf8("\xD9\x83\xD8\xA7\xD9\x85\xD9\x8A\xD8\xB1\xD8\xA7");
        QTest::newRow("bullet, Hebrew, version") << QString("• %1 v10.0.1").arg(hebrew);
        QTest::newRow("Arabic first") << QString("%1 v2").arg(arabic);
        QTest::newRow("two lines") << QString("• Realtek v1\n• %1 v3").arg(hebrew);
    }
    void rightToLeftNamesKeepTheLineReadingFromTheLeft() {
        QFETCH(QString, text);
        auto picture = [](const QString& shown) {
            std::unique_ptr<TextLabel> label(make<TextLabel>(shown, 12));
            label->resize(label->sizeHint());
            return label->grab().toImage();
        };
        QStringList marked = text.split('\n');
        for (QString& line : marked) line.prepend(QChar(0x200E));
        QCOMPARE(picture(text), picture(marked.join('\n')));
    }

    // Cut to fit, the same: the bullet still stands first, as in a cut line of Latin letters.
    void aCutRightToLeftNameKeepsTheBulletFirst() {
        const QString hebrew = QString::fromUtf8("\xD7\x9E\xD7\xA0\xD7\x94\xD7\x9C ");
        std::unique_ptr<TextLabel> label(
            make<TextLabel>("• " + hebrew.repeated(40) + "v10.0.1", 12));
        std::unique_ptr<TextLabel> bullet(make<TextLabel>("• " + QString("x").repeated(300), 12));
        for (TextLabel* cut : {label.get(), bullet.get()}) {
            cut->set_cut_to_fit(true);
            cut->resize(200, label->sizeHint().height());
        }
        const QRect head(0, 0, 8, label->height());  // the bullet, not the letter after it
        QCOMPARE(label->grab().toImage().copy(head), bullet->grab().toImage().copy(head));
    }

    void followsNewTextAndFont() {
        std::unique_ptr<TextLabel> label(make<TextLabel>("short", 12));
        const QSize before = label->sizeHint();
        label->setText("a much longer line\nand a second one");
        const QSize longer = label->sizeHint();
        QVERIFY(longer.width() > before.width());
        QVERIFY(longer.height() > before.height());
        QFont bigger = label->font();
        bigger.setPixelSize(24);
        label->setFont(bigger);
        // The text is still the same two lines, so only the step from 12 to 24 pixels can make the
        // hint taller.
        QVERIFY(label->sizeHint().height() > longer.height());
        label->resize(label->sizeHint());
        QVERIFY(inked_pixels(*label) > 0);
        // No layout manages the label, so it keeps the size set above. The grabbed image therefore
        // still has pixels, and a count of zero means that nothing was drawn.
        label->setText("");
        QCOMPARE(inked_pixels(*label), 0);
    }

    void emojiPicturesAndFontFallbackAreInColour_data() {
        QTest::addColumn<QString>("emoji");
        QTest::newRow("compiled-in picture, with variation selector") << "⚙️";
        QTest::newRow("compiled-in picture") << "🛠️";
        QTest::newRow("drawn by the font") << "😀";
    }
    void emojiPicturesAndFontFallbackAreInColour() {
        QFETCH(QString, emoji);
        std::unique_ptr<EmojiLabel> label(make<EmojiLabel>(emoji, 16));
        // The colour font first: DejaVu has monochrome faces for some emoji.
        QFont font = label->font();
        // Families are tried in the order given.
        font.setFamilies({"Noto Color Emoji", "DejaVu Sans"});
        label->setFont(font);
        label->resize(label->sizeHint());
        QVERIFY(label->width() >= 16 && label->height() >= 16);
        QCOMPARE(label->text(), emoji);
        // Grey, black and white pixels have a saturation of 0, so a monochrome glyph cannot pass.
        QVERIFY2(max_saturation(*label) > 60, qPrintable(emoji));
    }
};

QTEST_MAIN(TextLabelTest)
#include "test_text_label.moc"
