// Where the parts of a tab control go: the page area, the header row of
// captions with its two scroll buttons, and the width of each caption's
// column. The scroll buttons get their width only when the captions do
// not fit the header; stretching widens (or narrows) the columns so that
// they fill it exactly, spreading the rounding over the columns. No
// column is narrower than 0.
#pragma once

#include "runtime/point.h"

#include <cstdint>
#include <vector>

// What the tab's skin and owner choose.
struct TabSettings {
    std::int32_t header_height = 0;
    std::int32_t button_width = 0;
    std::int32_t text_border = 0;
    bool header_at_bottom = false;
    bool header_visible = true;
    bool stretch = false;
};

struct TabLayoutInput {
    Point position;
    Point size;
    TabSettings settings;
    // Per page: the widest of its caption's widths in the header's fonts.
    std::vector<std::int32_t> caption_widths;
};

struct TabLayout {
    Point page_position;
    Point page_size;
    Point header_position;
    Point grid_size;
    Point min_button_position;
    Point max_button_position;
    Point button_size;
    std::vector<std::int32_t> column_widths;
};

TabLayout layout_tab(const TabLayoutInput& input);

// The columns of `widths` widened by (width - their sum) together, each
// by its share; the sum is then `width`. Nothing without columns.
void stretch_columns(std::vector<std::int32_t>& widths, std::int32_t width);
