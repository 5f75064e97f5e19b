// The slider's arithmetic, apart from any control: the numbers kept
// consistent with one another, where its five parts go along its axis, and
// the value a dragged thumb stands for.
//
// Sums are taken in 64 bits and results clamped, so numbers anywhere in the
// 32-bit range (a range from INT_MIN to INT_MAX, a step of INT_MAX) neither
// wrap nor lose their order; lengths that do not fit leave empty parts,
// never negative ones.
#pragma once

#include "runtime/point.h"
#include "runtime/rect.h"

#include <cstdint>

namespace slider_geometry {

// The value runs from min to max - page: max is the highest value plus the
// page, the part of the range that shows.
struct Range {
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t page = 1;
    std::int32_t value = 0;

    friend bool operator==(const Range&, const Range&) = default;
};

// The range made consistent (max raised to min, the page within 0 .. max -
// min) with the requested value clamped to min .. max - page.
Range normalized(Range range, std::int64_t requested_value);

// The requested value clamped into 32 bits, for sums such as value + step.
std::int32_t clamp_to_int32(std::int64_t value);

// What the layout needs to know of the slider besides its numbers.
struct Frame {
    Point position;
    Point size;
    bool vertical = false;
    // The arrows' lengths along the axis, as the skin gives them.
    std::int32_t min_button = 0;
    std::int32_t max_button = 0;
    // The fixed border of the thumb's picture along the axis: the thumb's
    // shortest length.
    std::int32_t thumb_border = 0;
};

struct Layout {
    Rect min_arrow;
    Rect max_arrow;
    Rect space_before;
    Rect space_after;
    Rect thumb;

    friend bool operator==(const Layout&, const Layout&) = default;
};

// The arrows at both ends, the thumb where the value puts it, as long as
// its border plus its share of the free length, and the spaces between.
// Arrows longer together than the slider share its length in proportion,
// so no part reaches outside it; without length along the axis every part
// is empty, at (0, 0).
Layout layout(const Frame& frame, const Range& range);

// The length the thumb's top-left corner can move along the axis (not
// clamped: 0 or less when the thumb has no room).
std::int64_t travel(const Frame& frame);

// The value that a thumb with its top-left corner at `corner_along` (along
// the axis, in the coordinates of the slider's position) stands for, before
// clamping to the range; min when the thumb has no room to move.
std::int64_t dragged_value(const Frame& frame, const Range& range, std::int32_t corner_along);

} // namespace slider_geometry
