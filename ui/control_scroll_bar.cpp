/*
 * Divides a control's rectangle between content and two scroll bars. fit_content settles which
 * bars are needed, stores the viewport, positions the content and shows or hides the sliders;
 * place_sliders then positions them from that stored viewport, so it has to come second. Both work
 * with the widths and borders last read from the skin. A skin refresh only reads new measurements,
 * and the viewport keeps its old shape until the next fit_content.
 */
#include "ui/control_scroll_bar.h"

#include "ui/slider_geometry.h"

#include <algorithm>

namespace {

// What is left of a length once insets and bars are taken from it, never
// below 0.
std::int32_t remaining(std::int64_t length, std::int64_t taken)
{
    // The difference is taken in 64 bits and cut at 0 before narrowing: 5 less 12 gives 0, not -7.
    return slider_geometry::clamp_to_int32(std::max<std::int64_t>(length - taken, 0));
}

std::int32_t offset(std::int32_t start, std::int64_t by) { return slider_geometry::clamp_to_int32(start + by); }

} // namespace

ControlScrollBar::ControlScrollBar(Container* parent, const String& name, int naming_mode)
    : ControlFormTemplate(parent, name, naming_mode),
      vertical_slider_(&get_panel_container(), get_string(u"KindScroll", String()), naming_by_kind),
      horizontal_slider_(&get_panel_container(), get_string(u"KindHScroll", String()), naming_by_kind)
{
    // Keeps keyboard focus off the sliders.
    vertical_slider_.set_wants_focus(false);
    horizontal_slider_.set_wants_focus(false);
    read_skin();
}

ControlScrollBar::~ControlScrollBar() = default;

void ControlScrollBar::read_skin()
{
    scroll_width_ = get_scaled_integer(u"ScrollWidth", 0);
    // Each of these defaults is a field read just before it, so the order matters: a skin giving
    // only ScrollWidth gets bars of equal thickness, and one giving only BorderMin gets the same
    // border on the far sides.
    scroll_height_ = get_scaled_integer(u"ScrollHeight", scroll_width_);
    border_min_ = get_point(u"BorderMin", Point{0, 0});
    border_max_ = get_point(u"BorderMax", border_min_);
    scroll_border_min_ = get_point(u"ScrollBorderMin", Point{0, 0});
    scroll_border_max_ = get_point(u"ScrollBorderMax", scroll_border_min_);
}

void ControlScrollBar::refresh_skin()
{
    ControlFormTemplate::refresh_skin();
    read_skin();
}

void ControlScrollBar::fit_content(Control& content, Point content_size)
{
    viewport_ = Rect{position(), size()};
    // A bar costs its thickness plus the borders on both sides of it: borders of 2 and 2 around a
    // width of 6 take 10.
    const std::int64_t vertical_bar = std::int64_t{scroll_border_min_.x} + scroll_border_max_.x + scroll_width_;
    const std::int64_t horizontal_bar = std::int64_t{scroll_border_min_.y} + scroll_border_max_.y + scroll_height_;

    bool vertical_needed = false;
    if (viewport_.size.y < content_size.y) {
        viewport_.size.x = remaining(viewport_.size.x, vertical_bar);
        vertical_needed = true;
    }
    bool horizontal_needed = false;
    // Uses the width already reduced by the vertical bar. In a 100 by 100 control with bars of 10,
    // content of 95 by 120 first takes the vertical bar, leaving 90, which is less than 95, so the
    // horizontal bar is needed too.
    if (viewport_.size.x < content_size.x) {
        viewport_.size.y = remaining(viewport_.size.y, horizontal_bar);
        horizontal_needed = true;
    }
    // The horizontal bar's height may have left too little for the content.
    if (!vertical_needed && viewport_.size.y < content_size.y) {
        viewport_.size.x = remaining(viewport_.size.x, vertical_bar);
        vertical_needed = true;
    }

    const Point content_position{offset(viewport_.position.x, border_min_.x),
                                 offset(viewport_.position.y, border_min_.y)};
    const Point inner_size{remaining(viewport_.size.x, std::int64_t{border_min_.x} + border_max_.x),
                           remaining(viewport_.size.y, std::int64_t{border_min_.y} + border_max_.y)};
    content.set_rect(content_position, inner_size);
    vertical_slider_.set_visible(vertical_needed);
    horizontal_slider_.set_visible(horizontal_needed);
}

void ControlScrollBar::place_sliders()
{
    // Hidden sliders are placed as well. With a viewport 90 wide, a leading border of 2 and a
    // width of 6, the vertical slider runs from 92 to 98, leaving room for a far border of 2.
    const Point origin = viewport_.position;
    const Point extent = viewport_.size;
    vertical_slider_.set_rect(
        Point{offset(origin.x, std::int64_t{extent.x} + scroll_border_min_.x), offset(origin.y, scroll_border_min_.y)},
        Point{std::max<std::int32_t>(scroll_width_, 0),
              remaining(extent.y, std::int64_t{scroll_border_min_.y} + scroll_border_max_.y)});
    horizontal_slider_.set_rect(
        Point{offset(origin.x, scroll_border_min_.x), offset(origin.y, std::int64_t{extent.y} + scroll_border_min_.y)},
        Point{remaining(extent.x, std::int64_t{scroll_border_min_.x} + scroll_border_max_.x),
              std::max<std::int32_t>(scroll_height_, 0)});
}
