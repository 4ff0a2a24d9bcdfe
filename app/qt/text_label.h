// Labels that lay their text out once. A QLabel shapes its text again for every size query
// and every paint, and the first frame asks many times; a colour-emoji glyph is a large PNG
// that the font engine decodes on each of those passes. Both labels keep QLabel's text(),
// font, palette and alignment, so they stand wherever a plain-text QLabel would.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace qt_window {

// Multi-line plain text, no wrapping: one QTextLayout per line, shaped on first use. A label
// that may be cut (set_cut_to_fit) can be made narrower than its text: a line longer than the
// label is then drawn as its start and its end around an ellipsis, as the Win32 window does.
class TextLabel : public QLabel {
  public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void set_cut_to_fit(bool cut) {
        cut_to_fit_ = cut;
        updateGeometry();
    }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void lay_out() const;

    mutable bool laid_out_ = false;
    mutable QString laid_out_text_;
    mutable std::vector<std::unique_ptr<QTextLayout>> lines_;
    mutable std::vector<qreal> line_widths_;
    bool cut_to_fit_ = false;
    mutable QSize text_size_;
    mutable int line_spacing_ = 0;
};

// The compiled-in picture of a single emoji (":/emoji/2699.png" for "⚙️"), or an empty text
// when the program has none for it.
QString emoji_picture(const QString& emoji);

// A short text of colour emoji, drawn once per size and screen scale into a shared pixmap.
class EmojiLabel : public QLabel {
  public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QPixmap pixmap_for(qreal device_pixel_ratio) const;

    mutable QSize size_;
    mutable QString measured_text_;
};

}  // namespace qt_window
