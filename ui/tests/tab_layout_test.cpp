// Where a tab control's parts go: scroll buttons only when the captions
// do not fit, the header at the top or bottom, and stretched columns that
// fill the header exactly.
#include "ui/tab_layout.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TabLayoutInput tab(Point size, std::vector<std::int32_t> captions)
{
    TabLayoutInput input;
    input.position = Point{10, 20};
    input.size = size;
    input.settings.header_height = 16;
    input.settings.button_width = 12;
    input.settings.text_border = 3;
    input.caption_widths = std::move(captions);
    return input;
}

std::int64_t sum(const std::vector<std::int32_t>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), std::int64_t{0});
}

TEST(TabLayout, ScrollButtonsShowOnlyWhenTheCaptionsDoNotFit)
{
    // Columns 30 + 6 and 40 + 6: 82 pixels of captions.
    const TabLayout wide = layout_tab(tab(Point{100, 80}, {30, 40}));
    EXPECT_EQ(wide.column_widths, (std::vector<std::int32_t>{36, 46}));
    EXPECT_EQ(wide.button_size, (Point{0, 16}));
    EXPECT_EQ(wide.grid_size, (Point{100, 16}));
    EXPECT_EQ(wide.min_button_position, (Point{110, 20}));
    EXPECT_EQ(wide.max_button_position, (Point{110, 20}));
    EXPECT_EQ(wide.header_position, (Point{10, 20}));
    EXPECT_EQ(wide.page_position, (Point{10, 36}));
    EXPECT_EQ(wide.page_size, (Point{100, 64}));

    const TabLayout exact = layout_tab(tab(Point{82, 80}, {30, 40}));
    EXPECT_EQ(exact.button_size.x, 0);

    const TabLayout narrow = layout_tab(tab(Point{81, 80}, {30, 40}));
    EXPECT_EQ(narrow.button_size, (Point{12, 16}));
    EXPECT_EQ(narrow.grid_size, (Point{81 - 24, 16}));
    EXPECT_EQ(narrow.min_button_position, (Point{10 + 81 - 24, 20}));
    EXPECT_EQ(narrow.max_button_position, (Point{10 + 81 - 12, 20}));
}

TEST(TabLayout, TheHeaderGoesToTheBottomOrAwayAndNeverLeavesNegativeSizes)
{
    TabLayoutInput bottom = tab(Point{100, 80}, {30});
    bottom.settings.header_at_bottom = true;
    const TabLayout below = layout_tab(bottom);
    EXPECT_EQ(below.page_position, (Point{10, 20}));
    EXPECT_EQ(below.page_size, (Point{100, 64}));
    EXPECT_EQ(below.header_position, (Point{10, 84}));
    EXPECT_EQ(below.min_button_position.y, 84);

    TabLayoutInput hidden = tab(Point{100, 80}, {30});
    hidden.settings.header_visible = false;
    const TabLayout whole = layout_tab(hidden);
    EXPECT_EQ(whole.page_position, (Point{10, 20}));
    EXPECT_EQ(whole.page_size, (Point{100, 80}));
    EXPECT_EQ(whole.column_widths.size(), 1u);

    // A header taller than the tab, buttons wider than it.
    TabLayoutInput cramped = tab(Point{20, 10}, {30, 40});
    const TabLayout small = layout_tab(cramped);
    EXPECT_EQ(small.page_size, (Point{20, 0}));
    EXPECT_EQ(small.grid_size, (Point{0, 16}));

    // A column narrowed by stretching past nothing, or by a negative
    // border, is empty: the header grid would take a negative width for a
    // weight.
    TabLayoutInput squeezed = tab(Point{20, 50}, {10, 60});
    squeezed.settings.stretch = true;
    EXPECT_EQ(layout_tab(squeezed).column_widths, (std::vector<std::int32_t>{0, 35}));
    TabLayoutInput inset = tab(Point{100, 50}, {4, 30});
    inset.settings.text_border = -3;
    EXPECT_EQ(layout_tab(inset).column_widths, (std::vector<std::int32_t>{0, 24}));
}

TEST(TabLayout, StretchedColumnsFillTheHeaderExactly)
{
    struct Case {
        std::int32_t width;
        std::vector<std::int32_t> captions;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        // 100 - 3 x 16 = 52 over three: 17.33 each, the rounding spread.
        {100, {10, 10, 10}, {33, 34, 33}},
        {100, {10, 20}, {45, 55}},
        {48, {10, 10, 10}, {16, 16, 16}},
        // Wider than the header: the columns narrow to fill it.
        {40, {10, 10, 10}, {13, 14, 13}},
        {7, {10, 10, 10}, {2, 3, 2}},
    };
    for (const Case& c : cases) {
        TabLayoutInput input = tab(Point{c.width, 50}, c.captions);
        input.settings.stretch = true;
        const TabLayout layout = layout_tab(input);
        EXPECT_EQ(layout.column_widths, c.expected) << c.width;
        EXPECT_EQ(sum(layout.column_widths), c.width) << c.width;
    }
    for (int columns = 1; columns <= 9; ++columns) {
        for (std::int32_t width : {0, 1, 50, 99, 240, 1001}) {
            std::vector<std::int32_t> widths(static_cast<std::size_t>(columns), 11);
            stretch_columns(widths, width);
            EXPECT_EQ(sum(widths), width) << columns << " " << width;
        }
    }
}

TEST(TabLayout, StretchingWithoutPagesHasNothingToSpread)
{
    TabLayoutInput input = tab(Point{100, 50}, {});
    input.settings.stretch = true;
    const TabLayout layout = layout_tab(input);
    EXPECT_TRUE(layout.column_widths.empty());
    EXPECT_EQ(layout.grid_size, (Point{100, 16}));
    EXPECT_EQ(layout.button_size.x, 0);
}

} // namespace
