#include "ui/control_slider_part.h"

#include "ui/control_slider.h"
#include "ui/slider_geometry.h"

namespace {

// a - b, clamped into 32 bits: the stylus may be anywhere, far past the
// slider's ends.
Point difference(Point a, Point b)
{
    return Point{slider_geometry::clamp_to_int32(std::int64_t{a.x} - b.x),
                 slider_geometry::clamp_to_int32(std::int64_t{a.y} - b.y)};
}

} // namespace

ControlSliderPart::ControlSliderPart(ControlSlider& slider, Container* parent, const String& kind, double repeat_period)
    : ControlButton(parent, kind, naming_by_kind), slider_(slider), repeat_period_(repeat_period)
{}

ControlSliderPart::~ControlSliderPart() { stop_timer(); }

bool ControlSliderPart::wants_focus() const { return false; }

void ControlSliderPart::on_pointer_down(Point point, int flags)
{
    if (repeat_period_ != 0.0) {
        repeat_countdown_ = repeat_delay_ticks;
        start_timer(repeat_period_);
    }
    grab_offset_ = difference(point, position());
    slider_.on_part_pressed(*this);
    ControlButton::on_pointer_down(point, flags);
}

void ControlSliderPart::on_timer()
{
    if (!is_down())
        return;
    // Held for good once the delay is over; it stops counting there, so a
    // part held for years does not wrap around into the delay again.
    if (repeat_countdown_ >= 0)
        --repeat_countdown_;
    if (repeat_countdown_ < 0 && is_enabled())
        slider_.on_part_pressed(*this);
}

void ControlSliderPart::on_pointer_move(Point point)
{
    ControlButton::on_pointer_move(point);
    if (is_down())
        slider_.on_thumb_dragged(*this, difference(point, grab_offset_));
}

void ControlSliderPart::on_pointer_up(Point point, int flags)
{
    stop_timer();
    ControlButton::on_pointer_up(point, flags);
}

void ControlSliderPart::on_button_click(const ButtonClick&) {}
