/*
 * Turns pointer input into reports and keeps the stored value apart from them. A press sets
 * dragging_, moves report while it is set, and the release clears it. set_value stores before it
 * notifies, so code run by the notification reads the new value.
 */
#include "ui/control_track.h"

#include <cmath>

namespace {
// The pointer flag a double tap sets.
constexpr int double_tap_flag = 1;
} // namespace

ControlTrack::ControlTrack(Container* parent, const String& name, int naming_mode) : Control(parent, name, naming_mode)
{
    read_skin();
}

ControlTrack::~ControlTrack() = default;

void ControlTrack::read_skin()
{
    background_ = get_picture(u"Background", Picture());
    track_ = get_picture(u"Track", Picture());
    track_disabled_ = get_picture(u"TrackDisabled", Picture());
}

void ControlTrack::refresh_skin()
{
    Control::refresh_skin();
    read_skin();
}

void ControlTrack::on_pointer_down(Point point, int flags)
{
    if (flags & double_tap_flag)
        return;
    dragging_ = true;
    notify_track(value_at(point));
}

void ControlTrack::on_pointer_move(Point point)
{
    if (dragging_)
        notify_track(value_at(point));
}

void ControlTrack::on_pointer_up(Point, int) { dragging_ = false; }

void ControlTrack::notify_track(double value) { on_track(this, value); }

void ControlTrack::notify_track_changed() { on_track_changed(this); }

void ControlTrack::set_value(double value)
{
    if (!std::isfinite(value))
        return;
    if (value < 0.0)
        value = 0.0;
    else if (value > 1.0)
        value = 1.0;
    // An unchanged value causes neither a notification nor a repaint.
    if (value == value_)
        return;
    value_ = value;
    notify_track_changed();
    invalidate();
}

void ControlTrack::set_value_in_range(double min, double max, double x)
{
    // Tested first, as min equal to max would divide by zero. From 10 to 30, x = 15 gives 0.25; x
    // = 40 gives 1.5, which set_value clamps to 1.
    if (max <= min)
        set_value(0.0);
    else
        set_value((x - min) / (max - min));
}

Point orientation_vector(Point d, int orientation)
{
    // The part across the orientation is dropped: d = (-5, 2) gives (5, 0) for 1.
    switch (orientation) {
    case 0: return Point{0, d.y};
    case 1: return Point{-d.x, 0};
    case 2: return Point{0, -d.y};
    case 3: return Point{d.x, 0};
    default: return Point{0, 0};
    }
}
