// The sidebar of the main window: the logo, the menu entries and the caption.
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "logo_image.h"
#include "plain_label.h"
#include "resource_path.h"
#include "tovaro_ultimate_tool.h"

namespace qt_window {

using namespace shell;

void TovaroUltimateTool::create_sidebar() {
    // The grid: the content column takes all extra width, the row all extra height.
    auto* central = new QWidget(this);
    central->setObjectName("central");
    setCentralWidget(central);
    grid_ = new QGridLayout(central);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    grid_->setColumnStretch(0, 0);
    grid_->setColumnStretch(1, 1);
    grid_->setRowStretch(0, 1);

    sidebar = new QFrame(central);
    sidebar->setObjectName("sidebar");
    sidebar->setFixedWidth(SIDEBAR_WIDTH);
    fill(sidebar, SIDEBAR_BG);
    grid_->addWidget(sidebar, 0, 0);
    sidebar_layout_ = new QVBoxLayout(sidebar);
    sidebar_layout_->setContentsMargins(0, 0, 0, 0);
    sidebar_layout_->setSpacing(0);
}

std::optional<std::string> TovaroUltimateTool::create_logo() {
    // 40 px above and 50 px below.
    sidebar_layout_->addSpacing(LOGO_MARGIN_TOP);
    QString error;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QPixmap image = load_logo(resource_path(LOGO_FILE), ratio, &error);
    std::optional<std::string> failure;
    if (!image.isNull()) {
        logo = new QLabel(sidebar);
        logo->setPixmap(image);
        logo->setFixedSize(LOGO_WIDTH, LOGO_HEIGHT);
    } else {
        failure = error.toStdString();
        logo = plain_label(TEXT_LOGO, font_of(TextKind::TextLogo), TOVARO_GREEN, sidebar);
    }
    logo->setObjectName("logo");
    logo->setAccessibleName(TEXT_LOGO);
    sidebar_layout_->addWidget(logo, 0, Qt::AlignHCenter);
    sidebar_layout_->addSpacing(LOGO_MARGIN_BOTTOM);
    return failure;
}

void TovaroUltimateTool::create_caption() {
    // At the bottom, 20 px from every edge.
    sidebar_layout_->addStretch(1);
    lbl_copyright = plain_label(CAPTION_TEXT, font_of(TextKind::Caption), CAPTION_GREY, sidebar);
    lbl_copyright->setObjectName("lbl_copyright");
    lbl_copyright->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* caption_box = new QVBoxLayout;
    caption_box->setContentsMargins(CAPTION_MARGIN, CAPTION_MARGIN, CAPTION_MARGIN, CAPTION_MARGIN);
    caption_box->addWidget(lbl_copyright, 0, Qt::AlignLeft);
    sidebar_layout_->addLayout(caption_box);
}

void TovaroUltimateTool::create_menu_button(const std::string& icon_text,
                                            const std::string& title_text,
                                            std::function<void()> command) {
    const QString icon = qs(icon_text), title = qs(title_text);
    auto* button = new QPushButton(sidebar);
    button->setObjectName("menu_button");
    button->setAccessibleName(title);
    button->setFixedHeight(MENU_HEIGHT);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, command);
    // Presses on the labels and the Enter key are handled in eventFilter.
    button->installEventFilter(this);
    label_commands_[button] = command;

    auto* lbl_icon =
        plain_label<EmojiLabel>(icon, font_of(TextKind::MenuIcon, true), TEXT_WHITE, button);
    auto* lbl_text = plain_label(title, font_of(TextKind::MenuTitle), TEXT_WHITE, button);
    int x = MENU_ICON_X;
    for (QLabel* label : {lbl_icon, lbl_text}) {
        label->adjustSize();
        label->move(x, (MENU_HEIGHT - label->height()) / 2);
        // The pointer over a label is over the button: the labels let the mouse through, so
        // the button alone has hover, press and click, wherever on it the pointer is. A press
        // on a label is answered by the button's event filter.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        x = MENU_TITLE_X;
    }
    lbl_icon->setObjectName("lbl_icon");
    lbl_text->setObjectName("lbl_text");

    auto* row = new QHBoxLayout;
    row->setContentsMargins(MENU_MARGIN_X, MENU_MARGIN_Y, MENU_MARGIN_X, MENU_MARGIN_Y);
    row->addWidget(button);
    sidebar_layout_->addLayout(row);
}

}  // namespace qt_window
