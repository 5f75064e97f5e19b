/*
 * Keeps a label's text broken into lines and draws them over a background picture. Reading the
 * skin and setting a new text both end in layout_text, which fills lines_ and text_size_; painting
 * and get_size then use these results without breaking the text again. Whatever changes the font,
 * the insets or the wrapping must therefore be followed by a layout.
 */
#include "ui/control_frame.h"

#include <algorithm>

#include "ui/alignment.h"
#include "ui/frame_text_layout.h"

ControlFrame::ControlFrame(Container* parent, const String& name, int naming_mode) : Control(parent, name, naming_mode)
{
    // A label never takes the focus, whatever the skin said while the
    // control part was read; a later refresh reads "WantFocus" against
    // this.
    set_wants_focus(false);
    // During construction the virtual layout_text resolves to this class's version, so a
    // subclass's override first runs at a later layout.
    read_skin();
}

ControlFrame::~ControlFrame() = default;

void ControlFrame::read_skin()
{
    border_min_ = get_point(u"BorderMin", Point{0, 0});
    border_max_ = get_point(u"BorderMax", border_min_);
    h_alignment_ = horizontal_alignment_from(get_string(u"HAlignment", String()));
    v_alignment_ = vertical_alignment_from(get_string(u"VAlignment", String()));
    // Picture, colour and text fall back to their current values, so what the setters gave
    // survives a refresh when the skin names none. The font falls back to the default one instead.
    background_ = get_picture(u"Normal", background_);
    font_ = get_font(u"Normal", Font());
    colour_ = get_color(u"Normal", colour_);
    text_ = get_string(u"Text", text_);
    wrap_ = get_integer(u"Wrap", 0) != 0;
    auto_size_ = get_integer(u"AutoSize", 0) != 0;
    ellipsis_ = get_integer(u"Ellipsis", 0) != 0;
    layout_text(text_);
}

void ControlFrame::refresh_skin()
{
    Control::refresh_skin();
    read_skin();
}

void ControlFrame::layout_text(const String& text)
{
    const MeasureLine measure = [this](WideText line) { return font_.text_extent(line); };
    // With wrapping on, a control 200 wide with insets of 10 and 6 breaks its text at 184.
    const int inner_width = size().x - border_min_.x - border_max_.x;
    lines_ = break_frame_text(text, wrap_, inner_width, line_break_, measure);
    text_size_ = frame_text_size(lines_, auto_size_, border_min_, border_max_, measure);
}

void ControlFrame::set_text(const String& text)
{
    if (text == text_)
        return;
    text_ = text;
    layout_text(text_);
    invalidate();
}

void ControlFrame::set_picture(const Picture& picture)
{
    background_ = picture;
    invalidate();
}

void ControlFrame::set_color(Colour colour)
{
    colour_ = colour;
    invalidate();
}

Point ControlFrame::get_size() const
{
    const Point design = Control::get_size();
    return Point{std::max(text_size_.x, design.x), std::max(text_size_.y, design.y)};
}

void ControlFrame::draw_line(Canvas& canvas, const String& line, Point position, Point size, int vertical) const
{
    if (ellipsis_)
        font_.draw_text_ellipsis(canvas, colour_, line, position, size, h_alignment_, vertical);
    else
        font_.draw_text(canvas, colour_, line, position, size, h_alignment_, vertical);
}

void ControlFrame::paint(Canvas& canvas, Point clip_position, Point clip_size)
{
    const Point origin = position();
    const Point extent = size();
    background_.draw(canvas, origin, extent);
    const int inner_width = extent.x - border_min_.x - border_max_.x;
    // A single line gets the whole inner box and the skin's vertical alignment. Several lines are
    // stacked by hand, and an empty list draws no text.
    if (lines_.size() == 1) {
        draw_line(canvas, lines_.front(), Point{origin.x + border_min_.x, origin.y + border_min_.y},
                  Point{inner_width, extent.y - border_min_.y - border_max_.y}, v_alignment_);
    } else {
        std::vector<int> heights;
        int total = 0;
        for (const String& line : lines_) {
            heights.push_back(font_.text_extent(line).y);
            total += heights.back();
        }
        const int spare = extent.y - total;
        // With a height of 100 and three lines of 20, 40 are spare and centred text starts 20
        // below the upper inset. Text that is too tall starts at that inset when centred and runs
        // off the bottom; aligned to the bottom it runs off the top instead.
        int y = origin.y + border_min_.y + std::max(spare / 2, 0);
        if (v_alignment_ == align_top)
            y = origin.y + border_min_.y;
        else if (v_alignment_ == align_bottom)
            y = origin.y + spare - border_max_.y;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            draw_line(canvas, lines_[i], Point{origin.x + border_min_.x, y},
                      Point{inner_width, heights[i] - border_min_.y - border_max_.y}, align_vcenter);
            y += heights[i];
        }
    }
    Control::paint(canvas, clip_position, clip_size);
}
