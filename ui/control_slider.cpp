/*
 * Keeps one range and value, and makes five button parts act on it. Presses and drags from the
 * parts, the setters and skin reads all go through apply_value, which normalizes the range,
 * reports a change and lays the parts out again. The arithmetic of positions and values is left to
 * slider_geometry, which is handed a frame built afresh from the current rectangle and skin. The
 * parts hold a reference back to the slider and live in its panel.
 */
#include "ui/control_slider.h"

ControlSlider::ControlSlider(Container* parent, const String& name, int naming_mode)
    : ControlFormTemplate(parent, name, naming_mode),
      min_arrow_(*this, &get_panel_container(), get_string(u"KindMin", String()), repeat_period),
      max_arrow_(*this, &get_panel_container(), get_string(u"KindMax", String()), repeat_period),
      space_before_(*this, &get_panel_container(), get_string(u"KindSpace", String()), repeat_period),
      space_after_(*this, &get_panel_container(), get_string(u"KindSpace", String()), repeat_period),
      thumb_(*this, &get_panel_container(), get_string(u"KindTrack", String()), repeat_period)
{
    // Runs in the body, once the parts exist, because reading the skin already lays them out.
    read_skin();
    set_rect(position(), size());
}

ControlSlider::~ControlSlider() = default;

void ControlSlider::read_skin()
{
    vertical_ = get_integer(u"Vertical", 0) != 0;
    min_button_length_ = get_scaled_integer(u"MinButtonSize", 0);
    max_button_length_ = get_scaled_integer(u"MaxButtonSize", 0);
    min_button_size_ = Point{min_button_length_, min_button_length_};
    max_button_size_ = Point{max_button_length_, max_button_length_};
    // The current limits are the defaults, so a refresh keeps a range set by the program except
    // where the skin gives its own numbers.
    range_.min = get_integer(u"Min", range_.min);
    range_.max = get_integer(u"Max", range_.max);
    range_.page = get_integer(u"Page", range_.page);
    // Forced, because the direction or arrow lengths may have changed while the value did not. A
    // value that no longer fits is moved, and that raises on_scroll even from a refresh.
    apply_value(range_.value, true);
}

void ControlSlider::refresh_skin()
{
    ControlFormTemplate::refresh_skin();
    read_skin();
}

void ControlSlider::notify_scroll() { on_scroll(this); }

void ControlSlider::set_rect(Point position, Point size)
{
    place_panel(position, size);
    layout();
}

slider_geometry::Frame ControlSlider::frame() const
{
    // The border is taken from the thumb's normal look whatever its state, so pressing or
    // disabling the thumb does not alter the geometry.
    const Point border = thumb_.get_looks()[look_normal].picture.border_size();
    slider_geometry::Frame frame;
    frame.position = position();
    frame.size = size();
    frame.vertical = vertical_;
    frame.min_button = min_button_length_;
    frame.max_button = max_button_length_;
    frame.thumb_border = vertical_ ? border.y : border.x;
    return frame;
}

void ControlSlider::layout()
{
    const slider_geometry::Layout parts = slider_geometry::layout(frame(), range_);
    min_arrow_.set_rect(parts.min_arrow.position, parts.min_arrow.size);
    max_arrow_.set_rect(parts.max_arrow.position, parts.max_arrow.size);
    space_before_.set_rect(parts.space_before.position, parts.space_before.size);
    space_after_.set_rect(parts.space_after.position, parts.space_after.size);
    thumb_.set_rect(parts.thumb.position, parts.thumb.size);
    // Replaces the square sizes set by read_skin with what the arrows actually received.
    min_button_size_ = parts.min_arrow.size;
    max_button_size_ = parts.max_arrow.size;
    thumb_size_ = parts.thumb.size;
}

void ControlSlider::apply_value(std::int64_t value, bool forced)
{
    const std::int32_t previous = range_.value;
    // The adjusted range is stored too, so a page cut to fit a short range stays cut when the
    // range grows later. Set the range before the page.
    range_ = slider_geometry::normalized(range_, value);
    const bool changed = range_.value != previous;
    // Handlers see the new value but the parts' old positions. A handler may set another value:
    // the layout below reads the stored range, so it ends up with the latest one.
    if (changed)
        notify_scroll();
    if (changed || forced)
        set_rect(position(), size());
}

void ControlSlider::set_value(std::int32_t value) { apply_value(value, false); }

void ControlSlider::set_range(std::int32_t min, std::int32_t max)
{
    // Compares with the stored, adjusted limits, not with those last asked for.
    if (min == range_.min && max == range_.max)
        return;
    range_.min = min;
    range_.max = max;
    // Forced, since the parts depend on the limits even when the value stays put.
    apply_value(range_.value, true);
    invalidate();
}

void ControlSlider::set_page(std::int32_t page)
{
    if (page == range_.page)
        return;
    range_.page = page;
    apply_value(range_.value, true);
}

// With a step of 0 an arrow press changes nothing, so it raises no on_scroll.
void ControlSlider::set_step(std::int32_t step) { step_ = step < 0 ? 0 : step; }

void ControlSlider::on_part_pressed(ControlSliderPart& part)
{
    // Widened so that adding a step or page near the 32-bit limits cannot wrap before clamping.
    // With range 0 to 100, page 20 and value 70, a press after the thumb asks for 90 and gets 80.
    const std::int64_t value = range_.value;
    if (&part == &min_arrow_)
        apply_value(value - step_, false);
    else if (&part == &max_arrow_)
        apply_value(value + step_, false);
    else if (&part == &space_before_)
        apply_value(value - range_.page, false);
    else if (&part == &space_after_)
        apply_value(value + range_.page, false);
}

void ControlSlider::on_thumb_dragged(ControlSliderPart& part, Point corner)
{
    if (&part != &thumb_)
        return;
    // Only the coordinate along the axis counts, so straying sideways while dragging has no
    // effect.
    apply_value(slider_geometry::dragged_value(frame(), range_, vertical_ ? corner.y : corner.x), false);
}

std::int64_t ControlSlider::travel() const { return slider_geometry::travel(frame()); }
