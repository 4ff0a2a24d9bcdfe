#include "action_row.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/shell.h"
#include "fonts.h"
#include "plain_label.h"

namespace qt_window {

namespace {

using namespace shell;

QPushButton* build_action_button(const views::Button& data, const QString& font_family,
                                 QWidget* parent, QObject* painter,
                                 const std::function<void(const views::Button&)>& on_click) {
    // The leading emoji gets a label of its own in the colour-emoji font: that font must not
    // stand in for the letters (its blanks are wide) when the main family is missing.
    const QString text = qs(data.text);
    const auto [icon, title] = split_icon(text);

    auto* button = new QPushButton(parent);
    button->setObjectName("action_button");
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    // Reached by Tab, so a click leaves no focus ring behind; Enter works as Space does.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(painter);
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(ACTION_BUTTON_PADDING_X, ACTION_BUTTON_PADDING_Y,
                               ACTION_BUTTON_PADDING_X, ACTION_BUTTON_PADDING_Y);
    inside->setSpacing(ACTION_BUTTON_ICON_GAP);
    if (!icon.isEmpty()) {
        auto* lbl_icon = plain_label<EmojiLabel>(icon, font_of(font_family, TextKind::Button, true),
                                                 TEXT_WHITE, button);
        lbl_icon->setObjectName("lbl_icon");
        lbl_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(lbl_icon);
    }
    auto* lbl_text = plain_label(title, font_of(font_family, TextKind::Button), TEXT_WHITE, button);
    lbl_text->setObjectName("lbl_text");
    lbl_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(lbl_text);
    button->setFixedSize(inside->sizeHint());
    QObject::connect(button, &QPushButton::clicked, painter, [on_click, data] { on_click(data); });
    return button;
}

}  // namespace

QFrame* build_action_row(const views::ActionRow& row, const QString& font_family, QWidget* parent,
                         QObject* painter, std::function<void(const views::Button&)> on_click) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("action_row");
    frame->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QHBoxLayout(frame);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    auto add = [&](const views::Button& data, int index) {
        buttons->insertWidget(index,
                              build_action_button(data, font_family, frame, painter, on_click));
    };
    // Left buttons, a stretch, right buttons; each button keeps 10 px on both sides.
    buttons->addStretch(1);
    int left = 0;
    for (const auto& button : row.buttons) {
        if (button.side == views::Side::Left) add(button, left++);
    }
    for (const auto& button : row.buttons) {
        if (button.side == views::Side::Right) add(button, buttons->count());
    }
    buttons->setContentsMargins(ACTION_BUTTON_MARGIN, 0, ACTION_BUTTON_MARGIN, 0);
    buttons->setSpacing(ACTION_BUTTON_SPACING);
    return frame;
}

}  // namespace qt_window
