#include "card.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "app/shell.h"
#include "fonts.h"
#include "plain_label.h"

namespace qt_window {

namespace {

using namespace shell;

// The card menu in the window's dark colours; its font is set on it. An item's min-width is
// that of its label box, inside the padding.
QString card_menu_style() {
    return QString(
               "QMenu { background-color: %1; color: %2; border: %3px solid %4; padding: %5px; }"
               "QMenu::item { background-color: transparent; padding: %6px %7px;"
               "  border-radius: %8px; min-width: %9px; }"
               "QMenu::item:selected { background-color: %10; }")
        .arg(css(BUTTON_FILL), css(TEXT_WHITE))
        .arg(CARD_MENU_BORDER_WIDTH)
        .arg(css(CARD_MENU_BORDER))
        .arg(CARD_MENU_PADDING)
        .arg(CARD_MENU_ITEM_PADDING_Y)
        .arg(CARD_MENU_ITEM_PADDING_X)
        .arg(CARD_MENU_ITEM_RADIUS)
        .arg(CARD_MENU_ITEM_MIN_WIDTH - 2 * CARD_MENU_ITEM_PADDING_X)
        .arg(css(CARD_MENU_HIGHLIGHT));
}

}  // namespace

QFrame* build_card(const views::Card& data, const QString& font_family, QWidget* parent,
                   QWidget* window, std::function<void()> copy_all) {
    const QString title = qs(data.title), content = qs(data.content), status = qs(data.status);
    auto* card = new QFrame(parent);
    card->setObjectName("card");
    card->installEventFilter(window);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const bool has_content = !content.isEmpty();
    auto* header = new QHBoxLayout;
    const int vertical = has_content ? CARD_HEADER_Y_WITH_CONTENT : CARD_HEADER_Y_ALONE;
    header->setContentsMargins(CARD_HEADER_X, vertical, CARD_HEADER_X, vertical);
    header->setSpacing(CARD_HEADER_SPACING);
    auto* lbl_title =
        plain_label(title, font_of(font_family, TextKind::CardTitle), TOVARO_GREEN, card);
    lbl_title->setObjectName("lbl_title");
    // A long title or line is cut to the card, never widening the view (TextLabel).
    static_cast<TextLabel*>(lbl_title)->set_cut_to_fit(true);
    header->addWidget(lbl_title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    header->addStretch(1);
    if (!status.isEmpty()) {
        const Colour colour = status_colour(views::is_good_status(data.status));
        auto* lbl_status =
            plain_label(status, font_of(font_family, TextKind::CardStatus), colour, card);
        lbl_status->setObjectName("lbl_status");
        header->addWidget(lbl_status, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    layout->addLayout(header);

    if (has_content) {
        auto* lbl_content =
            plain_label(content, font_of(font_family, TextKind::CardContent), TEXT_WHITE, card);
        lbl_content->setObjectName("lbl_content");
        lbl_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lbl_content->setWordWrap(false);
        static_cast<TextLabel*>(lbl_content)->set_cut_to_fit(true);
        auto* body = new QHBoxLayout;
        body->setContentsMargins(CARD_CONTENT_X, 0, CARD_CONTENT_X, CARD_CONTENT_BOTTOM);
        body->addWidget(lbl_content, 1);
        layout->addLayout(body);
    }

    // Copy this card or the whole view; the text is kept, not read back from the widgets.
    // The menu belongs to the window and opens without a nested event loop: a press that
    // closes it may reach a menu entry and rebuild the view, destroying this card.
    // A screen reader takes the card as one unit: its title, then status, then content.
    card->setAccessibleName(title);
    QStringList details;
    for (const QString& part : {status, content})
        if (!part.isEmpty()) details << part;
    card->setAccessibleDescription(details.join('\n'));

    card->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(card, &QWidget::customContextMenuRequested, window,
                     [window, card, data, font_family, copy_all = std::move(copy_all)](QPoint at) {
                         auto* menu = new QMenu(window);
                         menu->setObjectName("card_menu");
                         menu->setFont(font_of(font_family, TextKind::Button));
                         menu->setStyleSheet(card_menu_style());
                         QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
                         menu->addAction(CARD_MENU_COPY, window, [data] {
                             QGuiApplication::clipboard()->setText(qs(views::card_text(data)));
                         });
                         menu->addAction(CARD_MENU_COPY_ALL, window, copy_all);
                         menu->popup(card->mapToGlobal(at));
                     });
    return card;
}

}  // namespace qt_window
