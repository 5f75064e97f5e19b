// The plain vertical scroll bar of lists and long menus: an arrow box at
// each end and, between them, a thumb sized and placed by the part of the
// items in view. The bar's owner keeps the first item in view; this lays
// the bar out, draws it, tells which part a point is on, and turns a drag
// of the thumb into a first item.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace platform::user {

// The bar's width, and the height of its arrow boxes.
constexpr int kScrollBarWidth = 12;
// A thumb is never shorter than this, however long the list.
constexpr int kSmallestThumb = 8;

struct ScrollRange {
    int total = 0;   // items
    int visible = 0; // items in view
    int first = 0;   // the first item in view

    int last_first() const { return total > visible ? total - visible : 0; }
};

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

class VerticalScrollBar {
public:
    VerticalScrollBar() = default;
    VerticalScrollBar(const RECT& bar, const ScrollRange& range);

    const RECT& bar() const { return bar_; }
    const RECT& line_up() const { return up_; }
    const RECT& line_down() const { return down_; }
    const RECT& thumb() const { return thumb_; }

    ScrollPart part_at(POINT point) const;
    // The first item in view when a change of `part` is made from `first`.
    int scrolled(ScrollPart part) const;
    // The first item in view when the thumb's top is dragged to y.
    int first_for_thumb_top(int y) const;

    void paint(HDC dc) const;

private:
    RECT bar_{};
    RECT up_{};
    RECT down_{};
    RECT track_{};
    RECT thumb_{};
    ScrollRange range_;
};

} // namespace platform::user
