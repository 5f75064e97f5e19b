// The library's scroll bar piece: an integer value between a minimum and a
// maximum with a page size (the part of the range that shows), drawn as
// five skinned parts along one axis: an arrow at each end, a page space on
// each side of the thumb, and the thumb. An arrow steps by the step size, a
// space by a page, holding either repeats, and the thumb drags the value;
// every change of the value is reported as `on_scroll`.
//
// The value stays within min .. max - page; a range or page that does not
// fit is made to fit (max raised to min, the page cut to the range).
//
// UI thread only.
#pragma once

#include "ui/control_form_template.h"
#include "ui/control_slider_part.h"
#include "ui/slider_geometry.h"

#include <cstdint>

class ControlSlider : public ControlFormTemplate {
public:
    // The repeat period of every part.
    static constexpr double repeat_period = 0.1;

    ControlSlider(Container* parent, const String& name, int naming_mode);
    ~ControlSlider() override;

    // The panel's rectangle, then the parts laid out along the axis.
    void set_rect(Point position, Point size) override;
    void refresh_skin() override;
    // Raises `on_scroll`(this).
    virtual void notify_scroll();

    void set_value(std::int32_t value);
    // Nothing when unchanged; the value is clamped into the new range.
    void set_range(std::int32_t min, std::int32_t max);
    void set_page(std::int32_t page);
    // A negative step is taken as 0.
    void set_step(std::int32_t step);
    std::int32_t get_value() const { return range_.value; }
    std::int32_t get_min() const { return range_.min; }
    std::int32_t get_max() const { return range_.max; }
    std::int32_t get_page() const { return range_.page; }
    std::int32_t get_step() const { return step_; }
    bool is_vertical() const { return vertical_; }

    // The range made consistent and the value clamped into it and stored;
    // `on_scroll` when the value changed; the parts laid out again when it
    // changed or `forced` is set.
    void apply_value(std::int64_t value, bool forced);
    // What a press of one of the parts does: arrows step, spaces page, the
    // thumb does nothing.
    void on_part_pressed(ControlSliderPart& part);
    // The thumb's top-left corner dragged to `corner`: the value under it.
    // Other parts' drags do nothing.
    void on_thumb_dragged(ControlSliderPart& part, Point corner);
    // The slider's length along the axis less the arrows and the thumb's
    // border: how far the thumb moves over the whole range (0 or less when
    // it cannot move).
    std::int64_t travel() const;

    // The arrows' sizes from the last layout ("MinButtonSize" and
    // "MaxButtonSize" in both components until the first).
    Point min_button_size() const { return min_button_size_; }
    Point max_button_size() const { return max_button_size_; }
    // The thumb's size from the last layout.
    Point thumb_size() const { return thumb_size_; }

    ControlSliderPart& min_arrow() { return min_arrow_; }
    ControlSliderPart& max_arrow() { return max_arrow_; }
    ControlSliderPart& space_before() { return space_before_; }
    ControlSliderPart& space_after() { return space_after_; }
    ControlSliderPart& thumb() { return thumb_; }
    const ControlSliderPart& min_arrow() const { return min_arrow_; }
    const ControlSliderPart& max_arrow() const { return max_arrow_; }
    const ControlSliderPart& space_before() const { return space_before_; }
    const ControlSliderPart& space_after() const { return space_after_; }
    const ControlSliderPart& thumb() const { return thumb_; }

private:
    void read_skin();
    void layout();
    slider_geometry::Frame frame() const;

    // The arrows' lengths along the axis as the skin gives them; the sizes
    // above are what the layout made of them.
    std::int32_t min_button_length_ = 0;
    std::int32_t max_button_length_ = 0;
    Point min_button_size_;
    Point max_button_size_;
    Point thumb_size_;
    ControlSliderPart min_arrow_;
    ControlSliderPart max_arrow_;
    ControlSliderPart space_before_;
    ControlSliderPart space_after_;
    ControlSliderPart thumb_;
    slider_geometry::Range range_;
    std::int32_t step_ = 1;
    bool vertical_ = false;
};
