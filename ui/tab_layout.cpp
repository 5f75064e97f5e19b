#include "ui/tab_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void stretch_columns(std::vector<std::int32_t>& widths, std::int32_t width)
{
    if (widths.empty())
        return;
    const std::int64_t total = std::accumulate(widths.begin(), widths.end(), std::int64_t{0});
    const double extra = static_cast<double>(width - total) / static_cast<double>(widths.size());
    const double whole = std::trunc(extra);
    const double rest = extra - whole;
    // Each column takes what the running total of the fractions has earned
    // so far; flooring (not truncating) keeps that true when the columns
    // shrink, so the sum always comes out at `width`.
    double given = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const double share = std::floor(static_cast<double>(i + 1) * rest + 0.5 - given);
        widths[i] += static_cast<std::int32_t>(whole + share);
        given += share;
    }
}

TabLayout layout_tab(const TabLayoutInput& input)
{
    TabLayout layout;
    const TabSettings& settings = input.settings;
    const Point at = input.position;
    const std::int32_t w = input.size.x;
    const std::int32_t h = input.size.y;
    layout.column_widths.reserve(input.caption_widths.size());
    for (std::int32_t caption : input.caption_widths)
        layout.column_widths.push_back(caption + 2 * settings.text_border);

    if (!settings.header_visible) {
        layout.page_position = at;
        layout.page_size = input.size;
        return layout;
    }

    // A header taller than the tab leaves no page area, not a negative one.
    layout.page_size = Point{w, std::max(0, h - settings.header_height)};
    if (settings.header_at_bottom) {
        layout.page_position = at;
        layout.header_position = Point{at.x, at.y + h - settings.header_height};
    } else {
        layout.page_position = Point{at.x, at.y + settings.header_height};
        layout.header_position = at;
    }

    const std::int64_t captions =
        std::accumulate(layout.column_widths.begin(), layout.column_widths.end(), std::int64_t{0});
    const std::int32_t button = w < captions ? settings.button_width : 0;
    if (settings.stretch)
        stretch_columns(layout.column_widths, w);
    // The header grid would read a width below 0 as a weight of its free
    // width: a column narrowed past nothing (or a negative border) is
    // empty.
    for (std::int32_t& width : layout.column_widths)
        width = std::max(0, width);

    layout.min_button_position = Point{at.x + w - 2 * button, layout.header_position.y};
    layout.max_button_position = Point{at.x + w - button, layout.header_position.y};
    layout.button_size = Point{button, settings.header_height};
    layout.grid_size = Point{std::max(0, w - 2 * button), settings.header_height};
    return layout;
}
