// The self-drawn field's look: its state picture, the selection box (the
// caret where nothing is selected) and the text on either side of the
// caret, scrolled so that the caret stays in the box.
#include "ui/control_edit.h"

#include "ui/control_edit_impl.h"

#include "skin/canvas.h"

ControlEdit::Look ControlEdit::current_look() const
{
    if (readonly_)
        return Look{&readonly_picture_, &readonly_font_, readonly_colour_};
    if (is_enabled())
        return Look{is_hovered() ? &highlighted_picture_ : &normal_picture_, &normal_font_, normal_colour_};
    return Look{&disabled_picture_, &disabled_font_, disabled_colour_};
}

int ControlEdit::prefix_width(const Font& font, int count) const
{
    if (count <= 0)
        return 0;
    return font.text_extent(WideText(text_.data(), static_cast<std::size_t>(clamped(count)))).x;
}

bool ControlEdit::hit_test(Point point) const
{
    if (!is_self_drawn())
        return false;
    return !current_look().picture->is_transparent_at(point, position(), size());
}

void ControlEdit::paint(Canvas& canvas, Point clip_position, Point clip_size)
{
    if (is_self_drawn()) {
        const Look look = current_look();
        look.picture->draw(canvas, position(), size());
        draw_text(canvas, *look.font, look.colour);
    }
    Control::paint(canvas, clip_position, clip_size);
}

void ControlEdit::draw_text(Canvas& canvas, const Font& font, Colour colour)
{
    const int length = text_length();
    // The caret's blink repaints often; the text is measured again only
    // when it or its font changed.
    if (text_ != measured_text_ || font.rep() != measured_font_ || char_edges_.size() != text_.size()) {
        char_edges_.resize(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            char_edges_[static_cast<std::size_t>(i)] = prefix_width(font, i + 1);
        measured_text_ = text_;
        measured_font_ = font.rep();
    }
    const auto width_before = [&](int index) {
        return index > 0 ? char_edges_[static_cast<std::size_t>(index - 1)] : 0;
    };

    const int x0 = position().x + border_min_.x;
    const int y0 = position().y + border_min_.y;
    const int box_width = size().x - border_min_.x - border_max_.x;
    const int box_height = size().y - border_min_.y - border_max_.y;
    const int anchor = clamped(anchor_);
    const int caret = clamped(caret_);

    // The caret into view; a text shorter than the box is never scrolled.
    const int whole = width_before(length);
    const int before_caret = width_before(caret);
    const int room = box_width - caret_width_;
    if (scroll_ + whole < room)
        scroll_ = room - whole;
    if (scroll_ > 0)
        scroll_ = 0;
    const int caret_x = scroll_ + before_caret;
    if (caret_x < 0)
        scroll_ = -before_caret;
    else if (caret_x > room)
        scroll_ += room - caret_x;

    const int start = std::min(anchor, caret);
    const int end = std::max(anchor, caret);
    const int start_x = width_before(start);
    const int end_x = width_before(end);
    const int selected_width = end_x - start_x;

    // The selection box; with nothing selected it is the caret itself.
    const bool caret_shows = !dragging_ && blink_ < blink_period_ / 2 && has_focus();
    const int lead = caret_shows && caret < anchor ? caret_width_ : 0;
    const int trail = caret_shows && caret >= anchor ? caret_width_ : 0;
    int left = scroll_ + lead + start_x;
    int width = selected_width + trail - lead;
    if (left < 0) {
        width += left;
        left = 0;
    }
    if (left + width >= box_width)
        width = box_width - left;
    if (width > 0)
        selection_picture_.draw(canvas, Point{x0 + left, y0}, Point{width, box_height});

    const auto piece = [&](int from, int to) {
        return WideText(text_.data() + from, static_cast<std::size_t>(to - from));
    };
    // Left of the caret, right-aligned so that it ends at the caret.
    const int left_width = scroll_ + before_caret;
    if (anchor < caret) {
        font.draw_text(canvas, selection_colour_, piece(anchor, caret), Point{x0, y0}, Point{left_width, box_height}, 2,
                       1);
        if (left_width > selected_width)
            font.draw_text(canvas, colour, piece(0, anchor), Point{x0, y0},
                           Point{left_width - selected_width, box_height}, 2, 1);
    } else {
        font.draw_text(canvas, colour, piece(0, caret), Point{x0, y0}, Point{left_width, box_height}, 2, 1);
    }
    // Right of the caret, left-aligned from it.
    const int right_x = x0 + left_width;
    const int right_width = box_width - left_width;
    if (anchor > caret) {
        font.draw_text(canvas, selection_colour_, piece(caret, anchor), Point{right_x, y0},
                       Point{right_width, box_height}, 0, 1);
        if (right_width > selected_width)
            font.draw_text(canvas, colour, piece(anchor, length), Point{right_x + selected_width, y0},
                           Point{right_width - selected_width, box_height}, 0, 1);
    } else {
        font.draw_text(canvas, colour, piece(caret, length), Point{right_x, y0}, Point{right_width, box_height}, 0, 1);
    }
}
