/*
 * Converts between a value from 0 to 1 and pixels along the bar, in both directions. Everything
 * rests on the free length, the bar's length less the thumb's: value_at divides a stylus position
 * by it, fill_rect multiplies a value by it, and thumb_rect puts the thumb at the moving end of
 * that fill. Painting draws the bar first and the thumb over it. The orientation and thumb length
 * come from the skin and are read again on each refresh.
 */
#include "ui/control_progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

ControlProgress::ControlProgress(Container* parent, const String& name, int naming_mode)
    : ControlTrack(parent, name, naming_mode)
{
    read_skin();
}

ControlProgress::~ControlProgress() = default;

void ControlProgress::read_skin()
{
    // The defaults are fixed, not the current values, so a refresh discards what set_orientation
    // and set_track_size stored.
    orientation_ = get_integer(u"Orientation", 3);
    progress_ = get_picture(u"Progress", Picture());
    track_size_ = get_scaled_integer(u"TrackSize", 0);
}

void ControlProgress::refresh_skin()
{
    ControlTrack::refresh_skin();
    read_skin();
}

int ControlProgress::free_length(int length) const
{
    // The subtraction is done in 64 bits and the upper clamp matters for a negative track size,
    // which would make the result longer than the bar.
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{length} - track_size_, 0, std::numeric_limits<int>::max()));
}

double ControlProgress::value_at(Point point) const
{
    const Point p = position();
    const Point s = size();
    // Sums in 64 bits: the stylus may be dragged anywhere, far past the bar.
    const std::int64_t half = track_size_ / 2;
    std::int64_t along = 0;
    int length = 0;
    switch (orientation_) {
    case 0:
        // Half the thumb is taken off so that the stylus points at the thumb's middle. With
        // orientation 3, a bar at x 100, 210 wide and a thumb of 10, the free length is 200; a
        // stylus at x 205 gives 205 - 5 - 100 = 100, so the value is 0.5.
        along = std::int64_t{point.y} - half - p.y;
        length = free_length(s.y);
        break;
    case 1:
        along = std::int64_t{p.x} + s.x - half - point.x;
        length = free_length(s.x);
        break;
    case 2:
        along = std::int64_t{p.y} + s.y - half - point.y;
        length = free_length(s.y);
        break;
    case 3:
        along = std::int64_t{point.x} - half - p.x;
        length = free_length(s.x);
        break;
    default: return 0.0;
    }
    // The thumb fills the bar, so there is nothing to divide by and every point means 0.
    if (length == 0)
        return 0.0;
    return std::clamp(static_cast<double>(along) / static_cast<double>(length), 0.0, 1.0);
}

Rect ControlProgress::fill_rect(double value, int orientation) const
{
    const Point p = position();
    const Point s = size();
    const int free_w = free_length(s.x);
    const int free_h = free_length(s.y);
    // The cast drops the fraction, so a fill is never rounded up past its exact length for values
    // from 0 to 1.
    const int filled_w = static_cast<int>(free_w * value);
    const int filled_h = static_cast<int>(free_h * value);
    switch (orientation) {
    case 0: return Rect{p, Point{s.x, filled_h}};
    // The fill's start moves towards the near end as the value grows: with 200 free, 0.25 starts
    // it 150 along and 1.0 starts it at the bar's own position.
    case 1: return Rect{Point{p.x + static_cast<int>(free_w * (1.0 - value)), p.y}, Point{filled_w, s.y}};
    case 2: return Rect{Point{p.x, p.y + static_cast<int>(free_h * (1.0 - value))}, Point{s.x, filled_h}};
    case 3: return Rect{p, Point{filled_w, s.y}};
    default: return Rect{};
    }
}

Rect ControlProgress::thumb_rect(double value, int orientation) const
{
    const Rect fill = fill_rect(value, orientation);
    const Point p = position();
    const Point s = size();
    switch (orientation) {
    case 0: return Rect{Point{p.x, fill.position.y + fill.size.y}, Point{s.x, track_size_}};
    // Here the fill's start is its moving end, so the thumb begins there; orientations 0 and 3 put
    // it after the fill instead.
    case 1: return Rect{fill.position, Point{track_size_, s.y}};
    case 2: return Rect{fill.position, Point{s.x, track_size_}};
    case 3: return Rect{Point{fill.position.x + fill.size.x, p.y}, Point{track_size_, s.y}};
    default: return Rect{};
    }
}

void ControlProgress::draw_bar(Canvas& canvas) const
{
    const Point p = position();
    const Point s = size();
    const double v = value();
    // Bars that fill from the far end draw the filled picture whole and
    // cover the part not yet reached with the background.
    switch (orientation_) {
    case 1: {
        progress_.draw(canvas, p, s);
        // The uncovered part is the opposite orientation's fill for 1 - v. Its length is the same
        // product that places the thumb, so the background ends exactly where the thumb begins.
        const Rect rest = fill_rect(1.0 - v, 3);
        background().draw(canvas, rest.position, rest.size);
        break;
    }
    case 2: {
        progress_.draw(canvas, p, s);
        const Rect rest = fill_rect(1.0 - v, 0);
        background().draw(canvas, rest.position, rest.size);
        break;
    }
    default: {
        background().draw(canvas, p, s);
        const Rect fill = fill_rect(v, orientation_);
        if (fill.size.x > 0 && fill.size.y > 0)
            progress_.draw(canvas, fill.position, fill.size);
        break;
    }
    }
}

void ControlProgress::draw_thumb(Canvas& canvas) const
{
    const Rect thumb = thumb_rect(value(), orientation_);
    (is_enabled() ? track() : track_disabled()).draw(canvas, thumb.position, thumb.size);
}

void ControlProgress::paint(Canvas& canvas, Point clip_position, Point clip_size)
{
    draw_bar(canvas);
    draw_thumb(canvas);
    // Goes straight to Control, passing over ControlTrack's painting, since the bar and thumb are
    // already drawn here.
    Control::paint(canvas, clip_position, clip_size);
}
