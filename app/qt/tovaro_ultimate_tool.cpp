#include "tovaro_ultimate_tool.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "app/button_text.h"
#include "app/launch.h"
#include "app/recorded_source.h"
#include "font_registration.h"
#include "logo_image.h"
#include "resource_path.h"
#include "text_label.h"
#include "views/build_view.h"
#include "views/view_table.h"

namespace qt_window {

namespace {

using namespace shell;

const char* const EMOJI_FAMILY = "Noto Color Emoji";

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A plain-text label: no rich-text detection, no selection (both cost time on long reports),
// its text laid out once.
template <class Label = TextLabel>
QLabel* plain_label(const QString& text, const QFont& font, const char* colour, QWidget* parent) {
    auto* label = new Label(parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(palette);
    label->setText(text);
    return label;
}

void fill(QWidget* widget, const char* colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The dark scroll bars. A style sheet only on the bars themselves: one on the content area
// would style every card and label below it, which costs start-up time for nothing.
QString scroll_bar_style() {
    return QString(
               "QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
               "QScrollBar::handle:vertical { background: %2; border-radius: %3px;"
               "  min-height: %4px; margin: 0 %5px; }"
               "QScrollBar::handle:vertical:hover { background: %6; }"
               "QScrollBar:horizontal { background: transparent; height: %1px; margin: 0; }"
               "QScrollBar::handle:horizontal { background: %2; border-radius: %3px;"
               "  min-width: %4px; margin: %5px 0; }"
               "QScrollBar::handle:horizontal:hover { background: %6; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(SCROLL_BAR_WIDTH)
        .arg(SCROLL_THUMB)
        .arg(SCROLL_THUMB_RADIUS)
        .arg(SCROLL_THUMB_MIN)
        .arg(SCROLL_THUMB_MARGIN)
        .arg(SCROLL_THUMB_HOVER);
}

// The rounded fills of cards and buttons and the focus ring, painted in place of the style's
// own drawing (see eventFilter): palettes cannot round corners, and style sheets on the
// containers would be matched against every widget inside them at start-up.
enum class Surface { None, Card, MenuEntry, ActionButton };

Surface surface_of(const QObject* object) {
    const QString& name = object->objectName();
    if (name == QLatin1String("card")) return Surface::Card;
    if (name == QLatin1String("menu_button")) return Surface::MenuEntry;
    if (name == QLatin1String("action_button")) return Surface::ActionButton;
    return Surface::None;
}

void paint_surface(QWidget* widget, Surface surface) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box = QRectF(widget->rect());
    if (surface == Surface::Card) {
        painter.setBrush(QColor(CARD_BG));
        painter.drawRoundedRect(box, CARD_RADIUS, CARD_RADIUS);
        return;
    }
    const auto* button = static_cast<QPushButton*>(widget);
    const int radius = surface == Surface::MenuEntry ? MENU_RADIUS : ACTION_BUTTON_RADIUS;
    QColor fill;  // none: transparent
    if (surface == Surface::MenuEntry) {
        if (button->underMouse()) fill = QColor(BUTTON_FILL);
    } else {
        fill = QColor(button->isDown()       ? BUTTON_PRESSED
                      : button->underMouse() ? BUTTON_HOVER
                                             : BUTTON_FILL);
    }
    if (fill.isValid()) {
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
    }
    if (button->hasFocus()) {
        const qreal half = FOCUS_RING_WIDTH / 2.0;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(FOCUS_MARK), FOCUS_RING_WIDTH));
        painter.drawRoundedRect(box.adjusted(half, half, -half, -half), radius - half,
                                radius - half);
    }
}

// The card menu in the window's dark colours; its font is set on it. An item's min-width is
// that of its label box, inside the padding.
QString card_menu_style() {
    return QString(
               "QMenu { background-color: %1; color: %2; border: %3px solid %4; padding: %5px; }"
               "QMenu::item { background-color: transparent; padding: %6px %7px;"
               "  border-radius: %8px; min-width: %9px; }"
               "QMenu::item:selected { background-color: %10; }")
        .arg(BUTTON_FILL, TEXT_WHITE)
        .arg(CARD_MENU_BORDER_WIDTH)
        .arg(CARD_MENU_BORDER)
        .arg(CARD_MENU_PADDING)
        .arg(CARD_MENU_ITEM_PADDING_Y)
        .arg(CARD_MENU_ITEM_PADDING_X)
        .arg(CARD_MENU_ITEM_RADIUS)
        .arg(CARD_MENU_ITEM_MIN_WIDTH - 2 * CARD_MENU_ITEM_PADDING_X)
        .arg(CARD_MENU_HIGHLIGHT);
}

// "💻 About this computer" -> {"💻", "About this computer"}: a leading emoji is drawn apart
// from the words, by the rule both windows share.
std::pair<QString, QString> split_icon(const QString& text) {
    const shell::ButtonText parts = shell::split_button_text(text.toStdString());
    return {qs(parts.icon), qs(parts.label)};
}

bool is_activation_key(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !key.isAutoRepeat() &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

TovaroUltimateTool::TovaroUltimateTool() : TovaroUltimateTool(shell::live_source()) {}

TovaroUltimateTool::TovaroUltimateTool(sysinfo::Connections connections,
                                       std::unique_ptr<sysinfo::OsFacts> os)
    : TovaroUltimateTool(shell::given_source(std::move(connections), std::move(os))) {}

TovaroUltimateTool::TovaroUltimateTool(shell::Source source) : Controller(std::move(source)) {
    set_launcher(app::launch);
    start();
}

TovaroUltimateTool::~TovaroUltimateTool() = default;

void TovaroUltimateTool::create_window() {
    setWindowTitle(qs(window_title()));
    resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    setMinimumSize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    fill(this, BG_DARK);
    setAcceptDrops(true);
}

void TovaroUltimateTool::set_title(const std::string& title) { setWindowTitle(qs(title)); }

namespace {
// The one local file a drag carries, as bytes of its name; empty for anything else.
QByteArray dropped_file(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : QByteArray();
}
}  // namespace

void TovaroUltimateTool::dragEnterEvent(QDragEnterEvent* event) {
    if (!dropped_file(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TovaroUltimateTool::dropEvent(QDropEvent* event) {
    const QByteArray file = dropped_file(event->mimeData());
    if (file.isEmpty()) return;
    event->acceptProposedAction();
    open_source(shell::recorded_source(std::string_view(file.constData(), file.size())));
}

std::optional<std::string> TovaroUltimateTool::add_program_font() {
    if (auto failure = register_font(resource_path(FONT_FILE))) return failure->toStdString();
    return std::nullopt;
}

void TovaroUltimateTool::use_font(const std::string& family) {
    FONT_MAIN = qs(family);
    // Also the window's font, which its widgets inherit: buttons and the content area measure
    // themselves with their font even without text, and the system's default font would be a
    // second font to load before the first frame.
    setFont(font_of(TextKind::CardContent));
}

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

QFont TovaroUltimateTool::font_of(TextKind kind, bool with_emoji) const {
    const TextStyle style = text_style(kind);
    QFont font(FONT_MAIN);
    // Emoji are taken from the colour font before any monochrome fallback (DejaVu has a
    // plain gear, for one).
    if (with_emoji) font.setFamilies({FONT_MAIN, EMOJI_FAMILY});
    font.setPixelSize(style.pixels);
    font.setBold(style.bold);
    // The font carries no hinting instructions, so hinting would run FreeType's autohinter on
    // every glyph of every size at start-up; unhinted text looks the same at these sizes.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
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

void TovaroUltimateTool::create_content_area() {
    // 20 px from every edge of its cell.
    main_container = new QScrollArea(centralWidget());
    main_container->setObjectName("main_container");
    main_container->setFrameShape(QFrame::NoFrame);
    main_container->setWidgetResizable(true);
    main_container->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Report lines are not wrapped; a very long one scrolls sideways rather than being cut off.
    main_container->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main_container->verticalScrollBar()->setSingleStep(SCROLL_STEP);
    main_container->horizontalScrollBar()->setSingleStep(SCROLL_STEP);
    main_container->verticalScrollBar()->setStyleSheet(scroll_bar_style());
    main_container->horizontalScrollBar()->setStyleSheet(scroll_bar_style());
    main_container->viewport()->setAutoFillBackground(false);
    // Takes focus by Tab, then scrolls with the arrow and page keys; the focus ring is
    // painted around it (eventFilter). Not by a click: a click on a card or a button would
    // otherwise ring the whole report, a mark for the keyboard that the mouse did not ask for.
    main_container->setFocusPolicy(Qt::TabFocus);
    main_container->setAccessibleName("Report");
    main_container->installEventFilter(this);
    centralWidget()->installEventFilter(this);
    content_ = new QWidget;
    content_->setObjectName("content");
    content_->setAutoFillBackground(false);
    stack_ = new QVBoxLayout(content_);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(0);
    stack_->addStretch(1);
    main_container->setWidget(content_);
    auto* content_cell = new QVBoxLayout;
    content_cell->setContentsMargins(CONTENT_MARGIN, CONTENT_MARGIN, CONTENT_MARGIN,
                                     CONTENT_MARGIN);
    content_cell->addWidget(main_container);
    grid_->addLayout(content_cell, 0, 1);

    // A short notice over the bottom of the content area when a tool cannot be opened. Rich
    // text: it wraps inside the content area and shows the button's emoji as its picture.
    hint_ = new QLabel(centralWidget());
    hint_->setObjectName("launch_hint");
    hint_->setTextFormat(Qt::RichText);
    hint_->setTextInteractionFlags(Qt::NoTextInteraction);
    hint_->setWordWrap(true);
    hint_->setFont(font_of(TextKind::Hint));
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint_->setAutoFillBackground(true);
    QPalette hint_palette = hint_->palette();
    hint_palette.setColor(QPalette::Window, QColor(HINT_BG));
    hint_palette.setColor(QPalette::WindowText, QColor(TEXT_WHITE));
    hint_->setPalette(hint_palette);
    hint_->setContentsMargins(HINT_PADDING_X, HINT_PADDING_Y, HINT_PADDING_X, HINT_PADDING_Y);
    hint_->hide();
    hint_timer_ = new QTimer(this);
    hint_timer_->setSingleShot(true);
    connect(hint_timer_, &QTimer::timeout, hint_, &QWidget::hide);

    // Copy the whole view; per-card copying is on the card's context menu.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { copy_all(); });

    // Nothing wears the focus mark at start: the first Tab goes to the first menu entry.
    centralWidget()->setFocus();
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

bool TovaroUltimateTool::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // A left press on a menu entry's icon or title opens its view at once, as the free
            // area does on the click.
            auto found = label_commands_.find(watched);
            const auto* press = static_cast<QMouseEvent*>(event);
            if (found == label_commands_.end() || press->button() != Qt::LeftButton) break;
            const auto* button = static_cast<QWidget*>(watched);
            for (const QLabel* label : button->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (!label->geometry().contains(press->position().toPoint())) continue;
                // Copied: the command rebuilds the view, and nothing may pull the map from under
                // it.
                const std::function<void()> command = found->second;
                command();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
            // Enter and Return activate a focused menu entry or action button, as Space does.
            if (auto* button = qobject_cast<QPushButton*>(watched);
                button && is_activation_key(*static_cast<QKeyEvent*>(event))) {
                button->click();
                return true;
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == main_container) centralWidget()->update();
            break;
        case QEvent::Paint:
            if (const Surface surface = surface_of(watched); surface != Surface::None) {
                paint_surface(static_cast<QWidget*>(watched), surface);
                return true;  // in place of the style's drawing; the labels paint on top
            }
            // The content area's focus ring, drawn in the 20 px margin around it so that it
            // moves nothing inside.
            if (watched == centralWidget() && main_container->hasFocus()) {
                QPainter painter(centralWidget());
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(QPen(QColor(FOCUS_MARK), FOCUS_RING_WIDTH));
                painter.setBrush(Qt::NoBrush);
                const qreal out = FOCUS_RING_WIDTH / 2.0 + CONTENT_FOCUS_RING_GAP;
                painter.drawRoundedRect(
                    QRectF(main_container->geometry()).adjusted(-out, -out, out, out),
                    CONTENT_RADIUS, CONTENT_RADIUS);
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TovaroUltimateTool::clear_view() {
    // Everything but the closing stretch that keeps the cards at the top.
    while (stack_->count() > 1) {
        QLayoutItem* item = stack_->takeAt(0);
        if (QLayout* layout = item->layout()) {
            while (QLayoutItem* inner = layout->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    view_cleared();
}

void TovaroUltimateTool::create_card(const QString& title, const QString& content,
                                     const QString& status) {
    auto* card = new QFrame(content_);
    card->setObjectName("card");
    card->installEventFilter(this);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const bool has_content = !content.isEmpty();
    auto* header = new QHBoxLayout;
    const int vertical = has_content ? CARD_HEADER_Y_WITH_CONTENT : CARD_HEADER_Y_ALONE;
    header->setContentsMargins(CARD_HEADER_X, vertical, CARD_HEADER_X, vertical);
    header->setSpacing(CARD_HEADER_SPACING);
    auto* lbl_title = plain_label(title, font_of(TextKind::CardTitle), TOVARO_GREEN, card);
    lbl_title->setObjectName("lbl_title");
    header->addWidget(lbl_title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    header->addStretch(1);
    if (!status.isEmpty()) {
        const char* colour = status_colour(views::is_good_status(status.toStdString()));
        auto* lbl_status = plain_label(status, font_of(TextKind::CardStatus), colour, card);
        lbl_status->setObjectName("lbl_status");
        header->addWidget(lbl_status, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    layout->addLayout(header);

    if (has_content) {
        auto* lbl_content = plain_label(content, font_of(TextKind::CardContent), TEXT_WHITE, card);
        lbl_content->setObjectName("lbl_content");
        lbl_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lbl_content->setWordWrap(false);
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

    const views::Card data{title.toStdString(), content.toStdString(), status.toStdString()};
    card->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(card, &QWidget::customContextMenuRequested, this, [this, card, data](QPoint at) {
        auto* menu = new QMenu(this);
        menu->setObjectName("card_menu");
        menu->setFont(font_of(TextKind::Button));
        menu->setStyleSheet(card_menu_style());
        connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
        menu->addAction(CARD_MENU_COPY, this, [data] {
            QGuiApplication::clipboard()->setText(qs(views::card_text(data)));
        });
        menu->addAction(CARD_MENU_COPY_ALL, this, [this] { copy_all(); });
        menu->popup(card->mapToGlobal(at));
    });

    // 8 px above and below, 5 px left and right: two cards stand 16 px apart.
    auto* slot = new QVBoxLayout;
    slot->setContentsMargins(CARD_MARGIN_X, CARD_MARGIN_Y, CARD_MARGIN_X, CARD_MARGIN_Y);
    slot->addWidget(card);
    stack_->insertLayout(stack_->count() - 1, slot);
}

QPushButton* TovaroUltimateTool::create_action_button(const views::Button& data, QWidget* parent) {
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
    button->installEventFilter(this);
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(ACTION_BUTTON_PADDING_X, ACTION_BUTTON_PADDING_Y,
                               ACTION_BUTTON_PADDING_X, ACTION_BUTTON_PADDING_Y);
    inside->setSpacing(ACTION_BUTTON_ICON_GAP);
    if (!icon.isEmpty()) {
        auto* lbl_icon =
            plain_label<EmojiLabel>(icon, font_of(TextKind::Button, true), TEXT_WHITE, button);
        lbl_icon->setObjectName("lbl_icon");
        lbl_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(lbl_icon);
    }
    auto* lbl_text = plain_label(title, font_of(TextKind::Button), TEXT_WHITE, button);
    lbl_text->setObjectName("lbl_text");
    lbl_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(lbl_text);
    button->setFixedSize(inside->sizeHint());
    connect(button, &QPushButton::clicked, this, [this, data] { launch_tool(data); });
    return button;
}

void TovaroUltimateTool::create_action_row(const views::ActionRow& row) {
    auto* frame = new QFrame(content_);
    frame->setObjectName("action_row");
    frame->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QHBoxLayout(frame);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    auto add = [&](const views::Button& data, int index) {
        buttons->insertWidget(index, create_action_button(data, frame));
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

    auto* slot = new QVBoxLayout;
    slot->setContentsMargins(row.margin_x, ACTION_ROW_MARGIN_Y, row.margin_x, ACTION_ROW_MARGIN_Y);
    slot->addWidget(frame);
    stack_->insertLayout(stack_->count() - 1, slot);
}

void TovaroUltimateTool::add_card(const views::Card& card) {
    create_card(qs(card.title), qs(card.content), qs(card.status));
}

void TovaroUltimateTool::copy_all() const {
    QGuiApplication::clipboard()->setText(qs(views::view_text(current_view())));
}

void TovaroUltimateTool::show_hint(const std::string& button_text, const std::string& reason_text) {
    const QString reason = qs(reason_text);
    // The emoji as the same picture the button shows, the words escaped: the reason names
    // programs and paths of the system.
    const auto [icon, title] = split_icon(qs(button_text));
    QString emoji = icon.toHtmlEscaped();
    const int side = QFontMetrics(hint_->font()).height();
    if (const QString picture = emoji_picture(icon); !picture.isEmpty())
        emoji =
            QString("<img src=\"%1\" width=\"%2\" height=\"%2\" style=\"vertical-align: middle\">")
                .arg(picture)
                .arg(side);
    else if (!icon.isEmpty())
        emoji = QString("<span style=\"font-family: '%1'\">%2</span>").arg(EMOJI_FAMILY, emoji);
    show_hint_html(HINT_OPEN_FAILED + emoji + (icon.isEmpty() ? "" : " ") + title.toHtmlEscaped() +
                   HINT_REASON_SEPARATOR + reason.toHtmlEscaped());
}

void TovaroUltimateTool::show_notice(const std::string& text) {
    // Once the window is shown and laid out: at start-up it is not yet.
    QTimer::singleShot(0, this, [this, html = qs(text).toHtmlEscaped()] { show_hint_html(html); });
}

void TovaroUltimateTool::show_hint_html(const QString& html) {
    hint_->setText(html);

    // Bottom of the content area, 10 px in from its sides: one line when it fits, else
    // wrapped to the area's width with every word shown.
    const QRect area = main_container->geometry();
    const int room = qMax(1, area.width() - 2 * HINT_MARGIN);
    hint_->setWordWrap(false);
    const int one_line = hint_->sizeHint().width();
    hint_->setWordWrap(true);
    const int width = qMin(one_line, room);
    hint_->resize(width, hint_->heightForWidth(width));
    hint_->move(area.left() + HINT_MARGIN, area.bottom() - hint_->height() - HINT_MARGIN);
    hint_->raise();
    hint_->show();
    hint_timer_->start(HINT_SHOWN_MS);
}

}  // namespace qt_window
