/*
 * Does edge arithmetic on half-open rectangles, with is_empty as the shared test for one that
 * covers nothing. The set operations finish their result before writing the destination, so the
 * destination may be one of the inputs. Their BOOL tells whether the result covers anything, and
 * FALSE also stands for a null pointer.
 */
#include "platform/base/geometry.h"

namespace platform {
namespace {
bool is_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
} // namespace
} // namespace platform

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT destination, LPCRECT source)
{
    if (!destination || !source)
        return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Moves each edge outward, so the width grows by twice dx: {0, 0, 10, 5} by 2 and 1 gives {-2, -1,
// 12, 6}. Negative amounts shrink it, possibly to empty.
BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT destination, LPCRECT a, LPCRECT b)
{
    if (!destination || !a || !b)
        return FALSE;
    RECT overlap = {
        a->left > b->left ? a->left : b->left,
        a->top > b->top ? a->top : b->top,
        a->right < b->right ? a->right : b->right,
        a->bottom < b->bottom ? a->bottom : b->bottom,
    };
    // Rectangles that only touch, such as {0, 0, 10, 5} and {10, 0, 20, 5}, have left and right
    // both 10 here and so do not overlap.
    if (platform::is_empty(overlap)) {
        *destination = {0, 0, 0, 0};
        return FALSE;
    }
    *destination = overlap;
    return TRUE;
}

BOOL UnionRect(LPRECT destination, LPCRECT a, LPCRECT b)
{
    if (!destination || !a || !b)
        return FALSE;
    // An empty rectangle still has edges, so it must be left out or it could stretch the union.
    bool a_empty = platform::is_empty(*a);
    bool b_empty = platform::is_empty(*b);
    if (a_empty && b_empty) {
        *destination = {0, 0, 0, 0};
        return FALSE;
    }
    if (a_empty) {
        *destination = *b;
        return TRUE;
    }
    if (b_empty) {
        *destination = *a;
        return TRUE;
    }
    *destination = {
        a->left < b->left ? a->left : b->left,
        a->top < b->top ? a->top : b->top,
        a->right > b->right ? a->right : b->right,
        a->bottom > b->bottom ? a->bottom : b->bottom,
    };
    return TRUE;
}

BOOL SubtractRect(LPRECT destination, LPCRECT a, LPCRECT b)
{
    if (!destination || !a || !b)
        return FALSE;
    // The result must be one rectangle, so a is cut only when the overlap spans a full side and
    // reaches an edge: {0, 0, 10, 10} less {0, 0, 10, 4} leaves {0, 4, 10, 10}. A corner, a hole
    // or a middle band leaves a whole.
    RECT result = *a;
    RECT overlap;
    if (IntersectRect(&overlap, a, b)) {
        bool full_width = overlap.left == a->left && overlap.right == a->right;
        bool full_height = overlap.top == a->top && overlap.bottom == a->bottom;
        if (full_width && full_height) {
            result = {0, 0, 0, 0};
        } else if (full_width && overlap.top == a->top) {
            result.top = overlap.bottom;
        } else if (full_width && overlap.bottom == a->bottom) {
            result.bottom = overlap.top;
        } else if (full_height && overlap.left == a->left) {
            result.left = overlap.right;
        } else if (full_height && overlap.right == a->right) {
            result.right = overlap.left;
        }
    }
    *destination = result;
    return platform::is_empty(result) ? FALSE : TRUE;
}

BOOL PtInRect(LPCRECT rect, POINT point)
{
    if (!rect)
        return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL IsRectEmpty(LPCRECT rect)
{
    // A null pointer counts as empty here.
    if (!rect)
        return TRUE;
    return platform::is_empty(*rect) ? TRUE : FALSE;
}

// Compares edges, not area, so two empty rectangles with different edges are unequal.
BOOL EqualRect(LPCRECT a, LPCRECT b)
{
    if (!a || !b)
        return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
