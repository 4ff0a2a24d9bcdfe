// The layout step against the shell's numbers: 240 px sidebar, 45 px menu entries with 5/15 px
// margins, 20 px content margin, cards 16 px apart with 10/15 px header margins and content
// 25 px in, the action row 28 px below the last card; all of it doubled at scale 2.
#include <gtest/gtest.h>

#include "app/layout.h"

namespace {

using shell::ButtonInput;
using shell::CardInput;
using shell::ContentInput;
using shell::Rect;
using shell::RowInput;
using shell::Size;
using views::Side;

// Each case runs at 96 DPI and at 192 DPI with every measured size doubled too: then every
// rectangle must be exactly twice the one at 96 DPI.
class LayoutAtScale : public testing::TestWithParam<int> {
  protected:
    int k() const { return GetParam(); }
    Size sz(int w, int h) const { return {w * k(), h * k()}; }
    Rect rc(int x, int y, int w, int h) const { return {x * k(), y * k(), w * k(), h * k()}; }
    double scale() const { return k(); }

    shell::ShellLayout window(int width = 1150, int height = 1000) const {
        return shell::shell_layout({sz(width, height), scale(), sz(120, 40), sz(180, 28), 4});
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, LayoutAtScale, testing::Values(1, 2));

TEST_P(LayoutAtScale, SidebarLogoMenuAndCaption) {
    const auto out = window();
    EXPECT_EQ(out.sidebar, rc(0, 0, 240, 1000));
    EXPECT_EQ(out.logo, rc(60, 40, 120, 40));  // centred, 40 px from the top
    // 50 px below the logo, then 5 px above and below each 45 px entry, 15 px from the sides.
    ASSERT_EQ(out.menu.size(), 4u);
    const int tops[] = {135, 190, 245, 300};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out.menu[i], rc(15, tops[i], 210, 45)) << "entry " << i;
    EXPECT_EQ(out.caption, rc(20, 1000 - 20 - 28, 180, 28));  // 20 px from left and bottom
    EXPECT_EQ(out.content, rc(260, 20, 870, 960));            // 20 px from every edge of its cell
}

TEST_P(LayoutAtScale, TextLogoIsCentredAtItsMeasuredSize) {
    const auto out = shell::shell_layout({sz(1150, 1000), scale(), sz(130, 51), sz(180, 28), 4});
    EXPECT_EQ(out.logo, rc(55, 40, 130, 51));
    EXPECT_EQ(out.menu[0].y, (40 + 51 + 50 + 5) * k());
}

TEST_P(LayoutAtScale, ResizeWidensOnlyTheContentArea) {
    const auto small = window(1150, 1000);
    const auto wide = window(1600, 700);
    EXPECT_EQ(wide.sidebar.width, small.sidebar.width);
    EXPECT_EQ(wide.logo, small.logo);
    EXPECT_EQ(wide.menu, small.menu);
    EXPECT_EQ(wide.content.x, small.content.x);
    EXPECT_EQ(wide.content.width, small.content.width + 450 * k());
    EXPECT_EQ(wide.content.height, small.content.height - 300 * k());  // height stretches both
    EXPECT_EQ(wide.sidebar.height, 700 * k());
}

TEST(Layout, TooSmallWindowGivesNoNegativeContentArea) {
    const auto out = shell::shell_layout({{200, 30}, 1.0, {120, 40}, {180, 28}, 4});
    EXPECT_EQ(out.content.width, 0);
    EXPECT_EQ(out.content.height, 0);
}

TEST_P(LayoutAtScale, MenuEntryIconAndTitleStartAtFixedXCentredVertically) {
    const auto out = shell::menu_entry_layout(sz(210, 45), sz(19, 19), sz(140, 17), scale());
    EXPECT_EQ(out.icon, Rect({15 * k(), (45 * k() - 19 * k()) / 2, 19 * k(), 19 * k()}));
    EXPECT_EQ(out.title, Rect({50 * k(), (45 * k() - 17 * k()) / 2, 140 * k(), 17 * k()}));
}

TEST_P(LayoutAtScale, CardsStand16PxApartWithTheirHeaderMargins) {
    ContentInput in{sz(870, 960), scale(), {}, std::nullopt, 0};
    in.cards.push_back({sz(200, 18), std::nullopt, sz(300, 150)});  // content, no status
    in.cards.push_back({sz(120, 18), sz(60, 16), std::nullopt});    // status, no content
    const auto out = shell::content_layout(in);
    ASSERT_EQ(out.cards.size(), 2u);
    EXPECT_FALSE(out.bar.visible);

    const auto& with_content = out.cards[0];
    // 8 px above the first card, 5 px to the sides.
    EXPECT_EQ(with_content.frame, rc(5, 8, 860, 10 + 18 + 10 + 150 + 15));
    EXPECT_EQ(with_content.title, rc(20, 10, 200, 18));
    EXPECT_FALSE(with_content.status);
    ASSERT_TRUE(with_content.content);
    EXPECT_EQ(*with_content.content, rc(25, 38, 810, 150));  // 25 px in, right below the header

    const auto& header_only = out.cards[1];
    EXPECT_EQ(header_only.frame.y, with_content.frame.bottom() + 16 * k());
    EXPECT_EQ(header_only.frame.height, (15 + 18 + 15) * k());
    EXPECT_EQ(header_only.title, rc(20, 15, 120, 18));
    ASSERT_TRUE(header_only.status);
    // At the header's right end, centred on the title's line.
    EXPECT_EQ(*header_only.status, rc(860 - 20 - 60, 16, 60, 16));
    EXPECT_FALSE(header_only.content);

    EXPECT_EQ(out.content_height, header_only.frame.bottom() + 8 * k());
}

TEST_P(LayoutAtScale, ActionRowStands28PxBelowTheLastCardButtonsAtItsEnds) {
    ContentInput in{
        sz(870, 960), scale(), {{sz(200, 18), std::nullopt, sz(300, 100)}}, std::nullopt, 0};
    RowInput row{5, {}};
    row.buttons.push_back({sz(16, 16), sz(80, 15), Side::Left});
    row.buttons.push_back({sz(16, 16), sz(70, 15), Side::Right});
    row.buttons.push_back({{0, 0}, sz(50, 15), Side::Right});  // no picture
    in.row = row;
    const auto out = shell::content_layout(in);
    ASSERT_TRUE(out.row);
    ASSERT_EQ(out.buttons.size(), 3u);

    const int card_bottom = out.cards[0].frame.bottom();
    EXPECT_EQ(out.row->y, card_bottom + 28 * k());
    EXPECT_EQ(out.row->x, 5 * k());
    EXPECT_EQ(out.row->width, 860 * k());
    // 14 px and 6 px padding, 5 px between picture and text.
    const Rect& left = out.buttons[0].frame;
    EXPECT_EQ(left,
              Rect({15 * k(), out.row->y, (14 + 16 + 5 + 80 + 14) * k(), (6 + 16 + 6) * k()}));
    ASSERT_TRUE(out.buttons[0].icon);
    EXPECT_EQ(*out.buttons[0].icon, rc(14, 6, 16, 16));
    EXPECT_EQ(out.buttons[0].text, Rect({35 * k(), (28 * k() - 15 * k()) / 2, 80 * k(), 15 * k()}));
    // Right buttons keep their order, the last one 10 px from the row's right end.
    const Rect& second = out.buttons[1].frame;
    const Rect& last = out.buttons[2].frame;
    EXPECT_EQ(last.right(), out.row->right() - 10 * k());
    EXPECT_EQ(second.right() + 20 * k(), last.x);
    EXPECT_FALSE(out.buttons[2].icon);
    EXPECT_EQ(out.buttons[2].text.x, 14 * k());
    EXPECT_EQ(out.content_height, out.row->bottom() + 20 * k());
}

TEST_P(LayoutAtScale, RowWithoutCardsStartsAtItsOwnMargin) {
    ContentInput in{sz(870, 960), scale(), {}, RowInput{0, {{{0, 0}, sz(50, 15), Side::Left}}}, 0};
    const auto out = shell::content_layout(in);
    EXPECT_EQ(out.row->y, 20 * k());
    EXPECT_EQ(out.buttons[0].frame.x, 10 * k());
}

TEST_P(LayoutAtScale, TallStackGetsAScrollBarAndScrolls) {
    ContentInput in{
        sz(870, 500), scale(), {{sz(200, 18), std::nullopt, sz(300, 1500)}}, std::nullopt, 0};
    auto top = shell::content_layout(in);
    ASSERT_TRUE(top.bar.visible);
    // The bar takes 12 px from the cards.
    EXPECT_EQ(top.viewport, rc(0, 0, 858, 500));
    EXPECT_EQ(top.cards[0].frame.width, 848 * k());
    EXPECT_EQ(top.bar.track, rc(858, 0, 12, 500));
    EXPECT_EQ(top.bar.thumb.x, 860 * k());  // 2 px in from the bar's sides
    EXPECT_EQ(top.bar.thumb.width, 8 * k());
    EXPECT_EQ(top.bar.thumb.y, 0);
    const int total = top.content_height;
    EXPECT_EQ(total, (8 + 10 + 18 + 10 + 1500 + 15 + 8) * k());
    EXPECT_EQ(top.max_scroll, total - 500 * k());
    // The thumb is as long as the visible part is of the whole.
    EXPECT_NEAR(top.bar.thumb.height, 500.0 * k() * 500 * k() / total, 1);

    in.scroll = 300 * k();
    const auto middle = shell::content_layout(in);
    EXPECT_EQ(middle.scroll, 300 * k());
    EXPECT_EQ(middle.cards[0].frame.y, (8 - 300) * k());
    EXPECT_NEAR(shell::scroll_for_thumb(middle, middle.bar.thumb.y), 300 * k(), 2 * k());

    in.scroll = 1000000;  // past the end: the last line sits at the bottom
    const auto bottom = shell::content_layout(in);
    EXPECT_EQ(bottom.scroll, bottom.max_scroll);
    EXPECT_EQ(bottom.bar.thumb.bottom(), 500 * k());
    EXPECT_EQ(bottom.cards[0].frame.bottom() + 8 * k(), 500 * k());
    EXPECT_EQ(shell::scroll_for_thumb(bottom, 1000000), bottom.max_scroll);
    EXPECT_EQ(shell::scroll_for_thumb(bottom, -5), 0);
}

TEST(Layout, ShortStackHasNoScrollBarAndNeverScrolls) {
    ContentInput in{
        {870, 960}, 1.0, {CardInput{{200, 18}, std::nullopt, Size{300, 100}}}, std::nullopt, 250};
    const auto out = shell::content_layout(in);
    EXPECT_FALSE(out.bar.visible);
    EXPECT_EQ(out.viewport.width, 870);
    EXPECT_EQ(out.scroll, 0);
    EXPECT_EQ(out.cards[0].frame.y, 8);
    EXPECT_EQ(shell::scroll_for_thumb(out, 40), 0);
}

TEST(Layout, VeryLongReportKeepsAThumbOfMinimumLength) {
    ContentInput in{{870, 960},
                    1.0,
                    {CardInput{{200, 18}, std::nullopt, Size{300, 15 * 5000}}},
                    std::nullopt,
                    0};
    const auto out = shell::content_layout(in);
    EXPECT_EQ(out.bar.thumb.height, 32);
    in.scroll = out.max_scroll;
    EXPECT_EQ(shell::content_layout(in).bar.thumb.bottom(), 960);
}

TEST(Layout, EmptyViewHasNothingToScroll) {
    const auto out = shell::content_layout({{870, 960}, 1.0, {}, std::nullopt, 10});
    EXPECT_TRUE(out.cards.empty());
    EXPECT_FALSE(out.row);
    EXPECT_EQ(out.content_height, 0);
    EXPECT_EQ(out.scroll, 0);
}

TEST_P(LayoutAtScale, LongLinesAreCutToTheCardInsteadOfWideningTheView) {
    // A 1200 px line and a 1000 px title beside a status in an 870 px area: the card keeps the
    // area's width, its content room and its title are cut to it, nothing scrolls sideways.
    ContentInput in{
        sz(870, 960),
        scale(),
        {{sz(1000, 18), sz(60, 16), sz(1200, 300)}},
        RowInput{5, {{{0, 0}, sz(120, 15), Side::Left}, {{0, 0}, sz(90, 15), Side::Right}}},
        0};
    const auto out = shell::content_layout(in);
    EXPECT_FALSE(out.hbar.visible);
    EXPECT_EQ(out.max_scroll_x, 0);
    EXPECT_EQ(out.content_width, 870 * k());
    EXPECT_EQ(out.cards[0].frame, rc(5, 8, 860, 10 + 18 + 10 + 300 + 15));
    EXPECT_EQ(out.cards[0].content->width, (860 - 50) * k());
    // Title room: the card less 20 px header margins either side, the status and 20 px.
    EXPECT_EQ(out.cards[0].title.width, (860 - 40 - 60 - 20) * k());
    EXPECT_EQ(out.cards[0].status->right(), (860 - 20) * k());
    // Both buttons in view, the right one against the right end.
    EXPECT_GE(out.buttons[0].frame.x, 0);
    EXPECT_EQ(out.buttons[1].frame.right(), (870 - 5 - 10) * k());
}

TEST(Layout, AStatusWiderThanTheAreaStillScrollsSideways) {
    // 20 + 20 + 900 + 20 and the card's 5 px margins: 970 > 870; the title gets no room.
    ContentInput in{
        {870, 960}, 1.0, {CardInput{{200, 18}, Size{900, 16}, std::nullopt}}, std::nullopt, 0};
    auto out = shell::content_layout(in);
    ASSERT_TRUE(out.hbar.visible);
    EXPECT_EQ(out.content_width, 970);
    EXPECT_EQ(out.cards[0].title.width, 0);
    EXPECT_EQ(out.cards[0].status->right(), 960 - 20);
    EXPECT_EQ(out.hbar.track, Rect({0, 948, 870, 12}));
    EXPECT_EQ(out.max_scroll_x, 100);

    in.scroll_x = 50;
    out = shell::content_layout(in);
    EXPECT_EQ(out.cards[0].frame.x, 5 - 50);
    EXPECT_NEAR(shell::scroll_x_for_thumb(out, out.hbar.thumb.x), 50, 2);
    in.scroll_x = 100000;
    out = shell::content_layout(in);
    EXPECT_EQ(out.scroll_x, out.max_scroll_x);
    EXPECT_EQ(out.hbar.thumb.right(), 870);
}

TEST(Layout, OneBarCanBringTheOther) {
    // Fits in height by 5 px until the horizontal bar takes 12.
    const int height = 8 + 10 + 18 + 10 + 100 + 15 + 8;
    ContentInput in{{870, height + 5},
                    1.0,
                    {CardInput{{200, 18}, std::nullopt, Size{300, 100}}},
                    std::nullopt,
                    0};
    EXPECT_FALSE(shell::content_layout(in).bar.visible);
    in.cards[0].status = Size{860, 16};  // now wider than the area
    const auto out = shell::content_layout(in);
    EXPECT_TRUE(out.hbar.visible);
    EXPECT_TRUE(out.bar.visible);
    EXPECT_EQ(out.viewport, Rect({0, 0, 858, height + 5 - 12}));
    EXPECT_EQ(out.bar.track.height, out.viewport.height);  // they meet at a corner, not overlap
    EXPECT_EQ(out.hbar.track.width, out.viewport.width);
}

TEST(Layout, ActionRowNeedsRoomForBothEnds) {
    ContentInput in{{300, 960}, 1.0, {}, RowInput{5, {}}, 0};
    in.row->buttons.push_back({{0, 0}, {120, 15}, Side::Left});
    in.row->buttons.push_back({{0, 0}, {120, 15}, Side::Right});
    const auto out = shell::content_layout(in);
    // 5 + 10 + 148 + 20 + 148 + 10 + 5
    EXPECT_EQ(out.content_width, 346);
    EXPECT_GE(out.buttons[1].frame.x, out.buttons[0].frame.right() + 20);
}

TEST(Layout, ChildWindowsCoverOnlyWhatTheViewportShows) {
    const Rect view{0, 0, 860, 960};
    struct Case {
        const char* name;
        Rect frame, expected;
    } cases[] = {
        {"inside", {5, 8, 850, 300}, {5, 8, 850, 300}},
        {"cut at the top", {5, -200, 850, 300}, {5, 0, 850, 100}},
        {"cut at the bottom", {5, 900, 850, 300}, {5, 900, 850, 60}},
        {"taller than the view both ways", {5, -70000, 850, 75000}, {5, 0, 850, 960}},
        {"wholly above", {5, -75000, 850, 400}, {5, -1, 850, 1}},
        {"wholly below", {5, 80000, 850, 40}, {5, 960, 850, 1}},
        {"touching the top edge from above", {5, -40, 850, 40}, {5, -1, 850, 1}},
        {"scrolled sideways", {-300, 8, 1250, 300}, {0, 8, 860, 300}},
        {"wholly to the left", {-2000, 8, 100, 30}, {-1, 8, 1, 30}},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::window_part(c.frame, view), c.expected) << c.name;
}

TEST(Layout, FractionalScaleRoundsEachMeasure) {
    const auto out = shell::shell_layout({{1438, 1250}, 1.25, {150, 50}, {225, 35}, 4});
    EXPECT_EQ(out.sidebar.width, 300);
    EXPECT_EQ(out.menu[0].height, 56);  // 45 * 1.25 = 56.25
    EXPECT_EQ(out.content.x, 325);
}

TEST_P(LayoutAtScale, HintWrapsInsideTheContentAreaAndSitsAtItsBottom) {
    const Rect area = rc(260, 20, 870, 960);
    // Room for the text: the area less 10 px margins and 14 px padding on both sides.
    EXPECT_EQ(shell::hint_text_width(area, scale()), (870 - 20 - 28) * k());
    const Rect hint = shell::hint_rect(area, sz(400, 15), scale());
    EXPECT_EQ(hint, rc(270, 20 + 960 - 10 - 31, 428, 31));
    // A text at full width still fits: wrapped to hint_text_width, never wider than the area.
    const Rect wide = shell::hint_rect(area, sz(822, 45), scale());
    EXPECT_LE(wide.right(), area.right() - 10 * k());
    EXPECT_GE(wide.y, area.y);
}

TEST(Layout, HintInATinyAreaStaysInsideIt) {
    const Rect area{260, 20, 30, 20};
    EXPECT_GE(shell::hint_text_width(area, 1.0), 1);
    const Rect hint = shell::hint_rect(area, {1, 200}, 1.0);
    EXPECT_EQ(hint.y, area.y);
    EXPECT_LE(hint.width, 10);
}

}  // namespace
