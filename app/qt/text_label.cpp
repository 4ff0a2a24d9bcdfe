#include "text_label.h"

#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QTextLine>
#include <QTextOption>
#include <cmath>

#include "app/emoji_name.h"
#include "png_image.h"

namespace qt_window {

namespace {

// Where a box of `size` sits inside `area` by the label's alignment.
QPoint aligned_origin(const QRect& area, const QSize& size, Qt::Alignment alignment) {
    int x = area.left();
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 99, a box 30 wide
    // starts at 70.
    if (alignment & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    int y = area.top() + (area.height() - size.height()) / 2;
    if (alignment & Qt::AlignTop)
        y = area.top();
    else if (alignment & Qt::AlignBottom)
        y = area.bottom() + 1 - size.height();
    return {x, y};
}

QSize with_margins(const QLabel& label, QSize size) {
    const QMargins m = label.contentsMargins();
    const int extra = 2 * label.margin();
    return size + QSize(m.left() + m.right() + extra, m.top() + m.bottom() + extra);
}

// Takes off what with_margins adds, so a label at its size hint has exactly its measured size left
// to draw in.
QRect text_area(const QLabel& label) {
    const int margin = label.margin();
    return label.contentsRect().adjusted(margin, margin, -margin, -margin);
}

// Emoji in a text: code points that are neither variation selectors nor joiners.
int emoji_count(const QString& text) {
    // Counted in UCS-4, since many emoji take two QChars. "⚙️" is U+2699 and U+FE0F and counts 1;
    // two emoji joined by U+200D count 2, although a font may draw them as one.
    int count = 0;
    for (char32_t c : text.toUcs4())
        if (c != 0xFE0F && c != 0xFE0E && c != 0x200D) ++count;
    return count;
}

}  // namespace

// ":/emoji/2699.png" for "⚙️": the resource of a single emoji, variation selector aside.
QString emoji_picture(const QString& text) {
    const std::string name = shell::emoji_picture_name(text.toStdString());
    if (name.empty()) return {};
    const QString path = QStringLiteral(":/emoji/%1.png").arg(QString::fromStdString(name));
    return QFile::exists(path) ? path : QString();
}

void TextLabel::lay_out() const {
    const QString current = text();
    if (laid_out_ && current == laid_out_text_) return;
    laid_out_ = true;
    laid_out_text_ = current;
    lines_.clear();
    line_widths_.clear();

    const QFontMetrics metrics(font());
    line_spacing_ = metrics.lineSpacing();
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Every line reads from the left, as in the Windows window: a name in a right-to-left
    // script keeps its words in reading order, while the bullet stays first and the version
    // last (a line that starts with such a name would otherwise be laid out from the right).
    option.setTextDirection(Qt::LeftToRight);
    qreal width = 0;
    const QStringList lines = current.isEmpty() ? QStringList() : current.split('\n');
    for (const QString& line_text : lines) {
        auto layout = std::make_unique<QTextLayout>(line_text, font());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid()) {
            line.setLineWidth(1e7);  // no wrapping: one line, as long as its text
            line.setPosition(QPointF(0, 0));
            width = std::max(width, line.naturalTextWidth());
        }
        line_widths_.push_back(line.isValid() ? line.naturalTextWidth() : 0);
        layout->endLayout();
        lines_.push_back(std::move(layout));
    }
    text_size_ =
        QSize(static_cast<int>(std::ceil(width)), static_cast<int>(lines_.size()) * line_spacing_);
}

QSize TextLabel::sizeHint() const {
    lay_out();
    return with_margins(*this, text_size_);
}

QSize TextLabel::minimumSizeHint() const {
    const QSize whole = sizeHint();
    return cut_to_fit_ ? QSize(0, whole.height()) : whole;
}

void TextLabel::paintEvent(QPaintEvent*) {
    lay_out();
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QPoint origin = aligned_origin(text_area(*this), text_size_, alignment());
    const int room = text_area(*this).width();
    qreal y = origin.y();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (cut_to_fit_ && line_widths_[i] > room) {
            const QString& line = lines_[i]->text();
            painter.drawText(
                QRectF(origin.x(), y, room, line_spacing_),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextForceLeftToRight,
                QFontMetrics(font()).elidedText(line, Qt::ElideMiddle, room));
        } else {
            lines_[i]->draw(&painter, QPointF(origin.x(), y));
        }
        y += line_spacing_;
    }
}

void TextLabel::changeEvent(QEvent* event) {
    // Cleared before the base class sees the event, so a size query made from there already
    // measures with the new font.
    if (event->type() == QEvent::FontChange) laid_out_ = false;
    QLabel::changeEvent(event);
}

QSize EmojiLabel::sizeHint() const {
    if (size_.isEmpty() || measured_text_ != text()) {
        measured_text_ = text();
        // A square of the line height per emoji, without shaping: measuring the advance
        // would decode every glyph image once more. The height is the first family's, so the
        // colour-emoji font is opened only when an emoji has no picture.
        QFont first_family = font();
        if (!first_family.families().isEmpty())
            first_family.setFamilies({first_family.families().front()});
        const int side = static_cast<int>(std::ceil(QFontMetricsF(first_family).height()));
        // An empty text still gets one square, so a measured size is not mistaken for the empty
        // one that asks for measuring.
        size_ = QSize(side * std::max(1, emoji_count(measured_text_)), side);
    }
    return with_margins(*this, size_);
}

// Needs size_ to be current, which paintEvent ensures by calling sizeHint first. The size is not
// in the key because it follows from the text and font, which are.
QPixmap EmojiLabel::pixmap_for(qreal ratio) const {
    const QString key = QStringLiteral("emoji|%1|%2|%3|%4")
                            .arg(text(), font().key())
                            .arg(ratio)
                            .arg(palette().color(foregroundRole()).rgba());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    const QSize size = size_.expandedTo(QSize(1, 1));
    const QSize device_size = (QSizeF(size) * ratio).toSize();
    // The emoji the window uses are compiled in as pictures; any other is drawn by the font.
    const QString picture_path = emoji_picture(text());
    const QImage picture = picture_path.isEmpty() ? QImage() : read_png(picture_path);
    if (!picture.isNull()) {
        pixmap = QPixmap::fromImage(
            picture.scaled(device_size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        pixmap = QPixmap(device_size);
        pixmap.fill(Qt::transparent);
        // Set before the painter opens, so it draws in label units: a 20 x 20 label at ratio 2 has
        // 40 x 40 pixels, but the rectangle below stays 20 x 20.
        pixmap.setDevicePixelRatio(ratio);
        QPainter painter(&pixmap);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text());
    }
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void EmojiLabel::paintEvent(QPaintEvent*) {
    sizeHint();  // measures a changed text
    QPainter painter(this);
    const QPoint origin = aligned_origin(text_area(*this), size_, alignment());
    painter.drawPixmap(origin, pixmap_for(devicePixelRatioF()));
}

void EmojiLabel::changeEvent(QEvent* event) {
    // An empty size forces a new measurement. Pixmaps of the old font may stay cached, but the new
    // font's key does not find them.
    if (event->type() == QEvent::FontChange) size_ = QSize();
    QLabel::changeEvent(event);
}

}  // namespace qt_window
