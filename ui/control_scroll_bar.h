// A form-template control with a vertical and a horizontal slider: given
// the size of what it shows, it decides which sliders are needed and
// leaves the rest of its rectangle, the viewport, to the content. A
// control built on it (the grid) calls `fit_content` and `place_sliders`
// from its own layout; the sliders' `on_scroll` reaches it through its
// panel.
//
// UI thread only.
#pragma once

#include "ui/control_form_template.h"
#include "ui/control_slider.h"

#include "runtime/rect.h"

#include <cstdint>

class ControlScrollBar : public ControlFormTemplate {
public:
    ControlScrollBar(Container* parent, const String& name, int naming_mode);
    ~ControlScrollBar() override;

    void refresh_skin() override;

    // The viewport becomes the control's rectangle less the bars that a
    // content of this size needs (a bar taken for one direction may make
    // the other needed); the content goes inside the viewport's borders,
    // and the sliders show exactly when needed. Sizes that would go below
    // zero are empty.
    void fit_content(Control& content, Point content_size);
    // The sliders beside and below the viewport, inside their borders.
    void place_sliders();

    // From the last `fit_content`.
    const Rect& viewport() const { return viewport_; }

    ControlSlider& get_vertical_slider() { return vertical_slider_; }
    ControlSlider& get_horizontal_slider() { return horizontal_slider_; }
    const ControlSlider& get_vertical_slider() const { return vertical_slider_; }
    const ControlSlider& get_horizontal_slider() const { return horizontal_slider_; }

    std::int32_t scroll_width() const { return scroll_width_; }
    std::int32_t scroll_height() const { return scroll_height_; }
    Point border_min() const { return border_min_; }
    Point border_max() const { return border_max_; }
    Point scroll_border_min() const { return scroll_border_min_; }
    Point scroll_border_max() const { return scroll_border_max_; }

private:
    void read_skin();

    Rect viewport_;
    std::int32_t scroll_width_ = 0;
    std::int32_t scroll_height_ = 0;
    Point border_min_;
    Point border_max_;
    Point scroll_border_min_;
    Point scroll_border_max_;
    ControlSlider vertical_slider_;
    ControlSlider horizontal_slider_;
};
