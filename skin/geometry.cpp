/*
 * Does component-wise point arithmetic, builds rectangles and converts points to and from text.
 * The two parse_point overloads share one template, so wide and narrow text follow the same steps.
 */
#include "skin/geometry.h"

#include "runtime/text_conversion.h"

#include <algorithm>
#include <cstdlib>

// Position (10, 20) and size (30, 5) give {10, 20, 40, 25}.
RECT make_rect(Point position, Point size)
{
    return RECT{position.x, position.y, position.x + size.x, position.y + size.y};
}

void point_add(Point& a, Point b)
{
    a.x += b.x;
    a.y += b.y;
}

void point_sub(Point& a, Point b)
{
    a.x -= b.x;
    a.y -= b.y;
}

Point point_max(Point a, Point b) { return Point{std::max(a.x, b.x), std::max(a.y, b.y)}; }

Point point_min(Point a, Point b) { return Point{std::min(a.x, b.x), std::min(a.y, b.y)}; }

Point point_abs(Point p) { return Point{std::abs(p.x), std::abs(p.y)}; }

Point point_clamp(Point p, Point lo, Point hi)
{
    // The upper bound is applied last: 5 held to [10, 8] becomes 10, then 8.
    return Point{std::min(hi.x, std::max(p.x, lo.x)), std::min(hi.y, std::max(p.y, lo.y))};
}

bool write_point(NarrowString& text, Point p)
{
    text += to_text(p).view();
    return true;
}

namespace {

template <typename Char>
std::optional<ParsedPoint<Char>> parse_point_in(const Char* first, const Char* last)
{
    int x = 0;
    int y = 0;
    const Char* after_x = from_text(x, first, last);
    if (after_x == nullptr)
        return std::nullopt;
    // Reading goes on where x ended, so "12 -3;" gives (12, -3) with the end at the semicolon.
    const Char* after_y = from_text(y, after_x, last);
    if (after_y == nullptr)
        return std::nullopt;
    return ParsedPoint<Char>{Point{x, y}, after_y};
}

} // namespace

std::optional<ParsedPoint<char16_t>> parse_point(const char16_t* first, const char16_t* last)
{
    return parse_point_in(first, last);
}

std::optional<ParsedPoint<char>> parse_point(const char* first, const char* last)
{
    return parse_point_in(first, last);
}
