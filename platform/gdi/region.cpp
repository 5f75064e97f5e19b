/*
 * Does set arithmetic on pixel regions held as lists of non-empty, disjoint rectangles.
 * Intersection keeps the pairwise overlaps, while subtraction cuts what remains of each rectangle
 * into up to four pieces. Union and exclusive-or are built on subtraction, so that only pixels not
 * yet in the list are appended and the rectangles stay disjoint. Pieces are not merged again, so
 * the list may hold more rectangles than the shape needs.
 */
#include "platform/gdi/region.h"

#include <algorithm>

namespace platform::gdi {
namespace {

// Right and bottom are exclusive, so equal edges already mean no pixels. Inverted edges, which
// overlap yields for rectangles that do not meet, count as empty too.
bool is_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT overlap(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The parts of a outside b: up to four rectangles (above, below, left,
// right of the overlap).
void append_difference(const RECT& a, const RECT& b, std::vector<RECT>& out)
{
    RECT common = overlap(a, b);
    if (is_empty(common)) {
        out.push_back(a);
        return;
    }
    // The pieces above and below take the full width of a, those at the sides only the common
    // rows, so no two overlap. With a = (0, 0, 10, 10) and b = (3, 4, 6, 8) they are (0, 0, 10,
    // 4), (0, 8, 10, 10), (0, 4, 3, 8) and (6, 4, 10, 8).
    if (a.top < common.top) {
        out.push_back(RECT{a.left, a.top, a.right, common.top});
    }
    if (common.bottom < a.bottom) {
        out.push_back(RECT{a.left, common.bottom, a.right, a.bottom});
    }
    if (a.left < common.left) {
        out.push_back(RECT{a.left, common.top, common.left, common.bottom});
    }
    if (common.right < a.right) {
        out.push_back(RECT{common.right, common.top, a.right, common.bottom});
    }
}

} // namespace

// The caller must know that rect overlaps nothing stored; only emptiness is checked here.
void RectangleSet::add_disjoint(const RECT& rect)
{
    if (!is_empty(rect)) {
        rectangles_.push_back(rect);
    }
}

int RectangleSet::complexity() const
{
    if (rectangles_.empty()) {
        return NULLREGION;
    }
    return rectangles_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT RectangleSet::bounds() const
{
    if (rectangles_.empty()) {
        return RECT{0, 0, 0, 0};
    }
    // Starting from a stored rectangle instead of zeros keeps the point (0, 0) from stretching the
    // box.
    RECT box = rectangles_.front();
    for (const RECT& r : rectangles_) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

bool RectangleSet::contains(int x, int y) const
{
    return std::any_of(rectangles_.begin(), rectangles_.end(),
                       [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

void RectangleSet::intersect(const RECT& rect)
{
    std::vector<RECT> kept;
    for (const RECT& r : rectangles_) {
        RECT common = overlap(r, rect);
        if (!is_empty(common)) {
            kept.push_back(common);
        }
    }
    rectangles_ = std::move(kept);
}

// Neither set overlaps itself, so the overlaps of different pairs are disjoint as well.
void RectangleSet::intersect(const RectangleSet& other)
{
    std::vector<RECT> kept;
    for (const RECT& a : rectangles_) {
        for (const RECT& b : other.rectangles_) {
            RECT common = overlap(a, b);
            if (!is_empty(common)) {
                kept.push_back(common);
            }
        }
    }
    rectangles_ = std::move(kept);
}

void RectangleSet::subtract(const RECT& rect)
{
    if (is_empty(rect)) {
        return;
    }
    std::vector<RECT> kept;
    for (const RECT& r : rectangles_) {
        append_difference(r, rect, kept);
    }
    rectangles_ = std::move(kept);
}

void RectangleSet::subtract(const RectangleSet& other)
{
    for (const RECT& r : other.rectangles_) {
        subtract(r);
    }
}

// Stored rectangles stay as they are; the new one is cut down to the parts they do not cover. A
// rect that is empty or already covered adds nothing.
void RectangleSet::unite(const RECT& rect)
{
    RectangleSet added(rect);
    for (const RECT& r : rectangles_) {
        added.subtract(r);
    }
    rectangles_.insert(rectangles_.end(), added.rectangles_.begin(), added.rectangles_.end());
}

void RectangleSet::unite(const RectangleSet& other)
{
    for (const RECT& r : other.rectangles_) {
        unite(r);
    }
}

void RectangleSet::exclusive_or(const RectangleSet& other)
{
    // Taken before this set changes. For columns 0-9 here and 5-14 in other, this gives 10-14 and
    // the next subtraction leaves 0-4; in the opposite order 5-9 would survive in onlyOther and
    // the result would be the union.
    RectangleSet onlyOther = other;
    onlyOther.subtract(*this);
    subtract(other);
    rectangles_.insert(rectangles_.end(), onlyOther.rectangles_.begin(), onlyOther.rectangles_.end());
}

void RectangleSet::offset(int dx, int dy)
{
    for (RECT& r : rectangles_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

} // namespace platform::gdi
