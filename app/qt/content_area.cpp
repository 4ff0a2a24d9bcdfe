// The main window's content area: a scroll area holding the current view's cards and action
// rows, the launch hint over it, and Ctrl+C.
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "colours.h"
#include "launch_hint.h"
#include "tovaro_ultimate_tool.h"

namespace qt_window {

namespace {

using namespace shell;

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
        .arg(css(SCROLL_THUMB))
        .arg(SCROLL_THUMB_RADIUS)
        .arg(SCROLL_THUMB_MIN)
        .arg(SCROLL_THUMB_MARGIN)
        .arg(css(SCROLL_THUMB_HOVER));
}

}  // namespace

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

    hint_ = new LaunchHint(font_of(TextKind::Hint), centralWidget());

    // Copy the whole view; per-card copying is on the card's context menu.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { copy_all(); });

    // Nothing wears the focus mark at start: the first Tab goes to the first menu entry.
    centralWidget()->setFocus();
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

// A card or an action row in the stack, above the closing stretch, with its margins around.
void TovaroUltimateTool::add_to_stack(QWidget* part, int margin_x, int margin_y) {
    auto* slot = new QVBoxLayout;
    slot->setContentsMargins(margin_x, margin_y, margin_x, margin_y);
    slot->addWidget(part);
    stack_->insertLayout(stack_->count() - 1, slot);
}

}  // namespace qt_window
