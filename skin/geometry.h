// Point arithmetic, rectangles from a position and a size, and the text
// form of points ("x y") that logs and skin files use.
//
// Sizes are points too: (width, height).
#pragma once

#include "runtime/point.h"
#include "runtime/text_types.h"

#include "platform/base/geometry.h"

#include <optional>

// RECT (x, y, x + width, y + height); right and bottom are exclusive.
RECT make_rect(Point position, Point size);

void point_add(Point& a, Point b);
void point_sub(Point& a, Point b);
Point point_max(Point a, Point b);
Point point_min(Point a, Point b);
Point point_abs(Point p);
// Each component held to [lo, hi]; hi wins where lo > hi.
Point point_clamp(Point p, Point lo, Point hi);

// Appends x, one blank and y; true on success.
bool write_point(NarrowString& text, Point p);

// Two integers read one after the other (blanks, optional sign, digits),
// with the position right after the second; nothing when either is missing.
template <typename Char>
struct ParsedPoint {
    Point point;
    const Char* end;
};
std::optional<ParsedPoint<char16_t>> parse_point(const char16_t* first, const char16_t* last);
std::optional<ParsedPoint<char>> parse_point(const char* first, const char* last);
