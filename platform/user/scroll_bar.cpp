/*
 * Turns an item range and a rectangle into pixel areas once, in the constructor; hit testing,
 * dragging and painting then read those stored areas. The bar never moves itself: `scrolled` and
 * `first_for_thumb_top` return a new first item, and a bar built with that item shows the change.
 */
#include "platform/user/scroll_bar.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/plain_style.h"

namespace platform::user {

VerticalScrollBar::VerticalScrollBar(const RECT& bar, const ScrollRange& range) : bar_(bar), range_(range)
{
    const int width = bar.right - bar.left;
    up_ = RECT{bar.left, bar.top, bar.right, bar.top + width};
    down_ = RECT{bar.left, bar.bottom - width, bar.right, bar.bottom};
    // A bar too short for both arrow boxes gets an empty track, not one of negative height.
    track_ = RECT{bar.left, up_.bottom, bar.right, std::max(up_.bottom, down_.top)};
    const int trackHeight = track_.bottom - track_.top;
    // At least 1, since the thumb's height is divided by it.
    const int total = std::max(range.total, 1);
    const int visible = std::clamp(range.visible, 0, total);
    // With a track of 76 and 5 of 20 items in view the thumb is 19 high, leaving 57 of room; first
    // item 5 of at most 15 puts it 19 below the track's top. A track shorter than the smallest
    // thumb limits the thumb.
    const int thumbHeight = std::min(trackHeight, std::max(kSmallestThumb, trackHeight * visible / total));
    const int room = trackHeight - thumbHeight;
    const int lastFirst = range.last_first();
    const int first = std::clamp(range.first, 0, lastFirst);
    // Rounded to the nearest pixel, so that the thumb reaches the track's
    // end exactly when the last item is in view.
    const int top = track_.top + (lastFirst == 0 ? 0 : (room * first + lastFirst / 2) / lastFirst);
    thumb_ = RECT{bar.left, top, bar.right, top + thumbHeight};
}

ScrollPart VerticalScrollBar::part_at(POINT point) const
{
    if (!PtInRect(&bar_, point))
        return ScrollPart::None;
    if (PtInRect(&up_, point))
        return ScrollPart::LineUp;
    if (PtInRect(&down_, point))
        return ScrollPart::LineDown;
    if (point.y < thumb_.top)
        return ScrollPart::PageUp;
    if (point.y >= thumb_.bottom)
        return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

int VerticalScrollBar::scrolled(ScrollPart part) const
{
    // A page is at least one item, so paging still moves when none is in view.
    const int page = std::max(range_.visible, 1);
    int first = range_.first;
    switch (part) {
    case ScrollPart::LineUp: first -= 1; break;
    case ScrollPart::LineDown: first += 1; break;
    case ScrollPart::PageUp: first -= page; break;
    case ScrollPart::PageDown: first += page; break;
    default: break;
    }
    return std::clamp(first, 0, range_.last_first());
}

// The inverse of the constructor's placement: 19 below the track's top, with 57 of room and a last
// first item of 15, gives (285 + 28) / 57 = 5.
int VerticalScrollBar::first_for_thumb_top(int y) const
{
    const int room = (track_.bottom - track_.top) - (thumb_.bottom - thumb_.top);
    const int lastFirst = range_.last_first();
    if (room <= 0 || lastFirst == 0)
        return 0;
    const int offset = std::clamp(y - static_cast<int>(track_.top), 0, room);
    return std::clamp((offset * lastFirst + room / 2) / room, 0, lastFirst);
}

void VerticalScrollBar::paint(HDC dc) const
{
    plain::fill(dc, bar_, plain::kWindow);
    plain::fill(dc, RECT{bar_.left, bar_.top, bar_.left + 1, bar_.bottom}, plain::kFrame);
    plain::frame(dc, up_, plain::kFrame);
    plain::frame(dc, down_, plain::kFrame);
    plain::arrow(dc, up_, true, plain::kText);
    plain::arrow(dc, down_, false, plain::kText);
    plain::fill(dc, thumb_, plain::kShadow);
    plain::frame(dc, thumb_, plain::kFrame);
}

} // namespace platform::user
