/*
 * A label laid over the parent's other widgets that shows a message for a while and then hides
 * itself. Both public ways of showing one build escaped HTML and pass it to show_html, which
 * measures, places and raises the label and starts the timer that hides it.
 */
#include "launch_hint.h"

#include <QTimer>

#include "app/shell.h"
#include "colours.h"
#include "fonts.h"
#include "plain_label.h"

namespace qt_window {

using namespace shell;

LaunchHint::LaunchHint(const QFont& font, QWidget* parent) : QLabel(parent) {
    setObjectName("launch_hint");
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(true);
    setFont(font);
    // Clicks and wheel turns go through to what lies under the hint.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette hint_palette = palette();
    hint_palette.setColor(QPalette::Window, qcolor(HINT_BG));
    hint_palette.setColor(QPalette::WindowText, qcolor(TEXT_WHITE));
    setPalette(hint_palette);
    setContentsMargins(HINT_PADDING_X, HINT_PADDING_Y, HINT_PADDING_X, HINT_PADDING_Y);
    hide();
    timer_ = new QTimer(this);
    timer_->setObjectName("launch_hint_timer");
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
}

void LaunchHint::show_failure(const std::string& button_text, const std::string& reason_text,
                              const QRect& area) {
    const QString reason = qs(reason_text);
    // The emoji as the same picture the button shows, the words escaped: the reason names
    // programs and paths of the system.
    const auto [icon, title] = split_icon(qs(button_text));
    QString emoji = icon.toHtmlEscaped();
    const int side = QFontMetrics(font()).height();
    // With a picture the emoji is an image as high as a text line; without one it is text in the
    // emoji font; with no icon it stays empty and the space after it is dropped too.
    if (const QString picture = emoji_picture(icon); !picture.isEmpty())
        emoji =
            QString("<img src=\"%1\" width=\"%2\" height=\"%2\" style=\"vertical-align: middle\">")
                .arg(picture)
                .arg(side);
    else if (!icon.isEmpty())
        emoji = QString("<span style=\"font-family: '%1'\">%2</span>").arg(EMOJI_FAMILY, emoji);
    show_html(HINT_OPEN_FAILED + emoji + (icon.isEmpty() ? "" : " ") + title.toHtmlEscaped() +
                  HINT_REASON_SEPARATOR + reason.toHtmlEscaped(),
              area);
}

void LaunchHint::show_notice(const std::string& text, const QRect& area) {
    show_html(qs(text).toHtmlEscaped(), area);
}

void LaunchHint::show_html(const QString& html, const QRect& area) {
    setText(html);

    // Bottom of the content area, 10 px in from its sides: one line when it fits, else
    // wrapped to the area's width with every word shown.
    const int room = qMax(1, area.width() - 2 * HINT_MARGIN);
    // Wrapping is off only for this measurement, since a wrapping label would suggest a narrower
    // width of its own choosing.
    setWordWrap(false);
    const int one_line = sizeHint().width();
    setWordWrap(true);
    // With a margin of 10 and an area 400 wide the room is 380: a 200 px line keeps its 200, a 500
    // px one wraps at 380.
    const int width = qMin(one_line, room);
    resize(width, heightForWidth(width));
    move(area.left() + HINT_MARGIN, area.bottom() - height() - HINT_MARGIN);
    raise();
    show();
    // Starting a running timer restarts it, so a second message gets its full time.
    timer_->start(HINT_SHOWN_MS);
}

}  // namespace qt_window
