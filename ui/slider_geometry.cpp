/*
 * Computes a slider's numbers and places without keeping any state. normalized settles the range
 * first; layout then turns the value into rectangles, and dragged_value turns a thumb position
 * back into a value. Both directions use the same fitted arrows and thumb border, which is what
 * keeps drawing and dragging in agreement. Work is done along one axis, and to_rect adds the other
 * at the end.
 */
#include "ui/slider_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace slider_geometry {

namespace {

// Lengths and positions along one axis, before they go back into points.
struct AxisPart {
    std::int64_t start = 0;
    std::int64_t length = 0;
};

struct ArrowLengths {
    std::int64_t min = 0;
    std::int64_t max = 0;
};

std::int64_t along(Point p, bool vertical) { return vertical ? p.y : p.x; }

// The arrows as the skin asks for them, or, when they would not both fit,
// sharing the slider's length in proportion to what was asked.
ArrowLengths fitted_arrows(const Frame& frame)
{
    const std::int64_t length = std::max<std::int64_t>(along(frame.size, frame.vertical), 0);
    const std::int64_t min = std::max<std::int32_t>(frame.min_button, 0);
    const std::int64_t max = std::max<std::int32_t>(frame.max_button, 0);
    if (min + max <= length)
        return {min, max};
    // The sum exceeds a length of at least 0 here, so the division is never by zero. Arrows of 20
    // and 40 on a length of 30 become 30 * 20 / 60 = 10 and the remaining 20; taking the remainder
    // makes the two fill the length exactly.
    const std::int64_t shared_min = length * min / (min + max);
    return {shared_min, length - shared_min};
}

std::int64_t thumb_border(const Frame& frame) { return std::max<std::int32_t>(frame.thumb_border, 0); }

Rect to_rect(const Frame& frame, AxisPart part)
{
    const std::int32_t start = clamp_to_int32(part.start);
    const std::int32_t length = clamp_to_int32(part.length);
    const std::int32_t cross_start = frame.vertical ? frame.position.x : frame.position.y;
    const std::int32_t cross_length = std::max<std::int32_t>(frame.vertical ? frame.size.x : frame.size.y, 0);
    if (frame.vertical)
        return {{cross_start, start}, {cross_length, length}};
    return {{start, cross_start}, {length, cross_length}};
}

} // namespace

std::int32_t clamp_to_int32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The order matters: max is raised before the span is taken, and the page is cut to the span
// before the highest value is, so the clamp's upper bound is never below min. With 0 .. 100 and a
// page of 20, a request of 95 gives 80.
Range normalized(Range range, std::int64_t requested_value)
{
    if (range.max < range.min)
        range.max = range.min;
    const std::int64_t span = std::int64_t{range.max} - range.min;
    if (range.page > span)
        range.page = static_cast<std::int32_t>(span);
    if (range.page < 0)
        range.page = 0;
    const std::int64_t highest = std::int64_t{range.max} - range.page;
    range.value = static_cast<std::int32_t>(std::clamp<std::int64_t>(requested_value, range.min, highest));
    return range;
}

Layout layout(const Frame& frame, const Range& range)
{
    const std::int64_t length = along(frame.size, frame.vertical);
    if (length <= 0)
        return Layout{};

    const ArrowLengths arrows = fitted_arrows(frame);
    const std::int64_t start = along(frame.position, frame.vertical);
    const std::int64_t max_arrow_start = start + length - arrows.max;
    // What the arrows and the border leave over, shared out between the spaces and the thumb's
    // growth. It is 0 when the border alone needs more room than there is.
    const std::int64_t free = std::max<std::int64_t>(length - arrows.min - arrows.max - thumb_border(frame), 0);

    const std::int64_t span = std::int64_t{range.max} - range.min;
    const double fraction = span > 0 ? static_cast<double>(std::int64_t{range.value} - range.min) / span : 0.0;
    // An empty range counts as one full page, so the thumb takes all the free length.
    const double page_fraction = span > 0 ? static_cast<double>(range.page) / span : 1.0;
    // Truncated, and kept within what is free when rounding would let the
    // spaces add up to more than that.
    const std::int64_t before = std::clamp<std::int64_t>(static_cast<std::int64_t>(free * fraction), 0, free);
    const std::int64_t after =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(free * (1.0 - fraction - page_fraction)), 0, free - before);
    // For a length of 120 from 0, arrows of 10, a border of 20 and 0 .. 100 with page 25 and value
    // 50: free is 80, before 40, after 20, and the thumb starts at 50.
    const std::int64_t thumb_start = start + arrows.min + before;

    Layout result;
    result.min_arrow = to_rect(frame, {start, arrows.min});
    result.max_arrow = to_rect(frame, {max_arrow_start, arrows.max});
    result.space_before = to_rect(frame, {start + arrows.min, before});
    result.space_after = to_rect(frame, {max_arrow_start - after, after});
    // The thumb takes whatever lies between the two spaces, so rounding losses end up in it and
    // leave no gap. In the example above that is 110 - 20 - 50 = 40.
    result.thumb = to_rect(frame, {thumb_start, max_arrow_start - after - thumb_start});
    return result;
}

std::int64_t travel(const Frame& frame)
{
    const ArrowLengths arrows = fitted_arrows(frame);
    return along(frame.size, frame.vertical) - arrows.min - arrows.max - thumb_border(frame);
}

std::int64_t dragged_value(const Frame& frame, const Range& range, std::int32_t corner_along)
{
    // The whole travel stands for the whole span, page included, as in layout. With that example's
    // numbers a corner at 50 has moved 40 of 80 and gives 50, while one at 90 gives 100, which
    // normalized then lowers to 75.
    const std::int64_t room = travel(frame);
    if (room <= 0)
        return range.min;
    const std::int64_t moved =
        std::int64_t{corner_along} - fitted_arrows(frame).min - along(frame.position, frame.vertical);
    const double fraction = std::clamp(static_cast<double>(moved) / static_cast<double>(room), 0.0, 1.0);
    const double span = static_cast<double>(std::int64_t{range.max} - range.min);
    return range.min + static_cast<std::int64_t>(span * fraction);
}

} // namespace slider_geometry
