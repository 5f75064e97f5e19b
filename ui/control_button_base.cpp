/*
 * Turns pointer, key and latch changes into clicks and paints the look that matches. Three
 * independent flags hold the button down; the release paths read is_down before and after clearing
 * their own flag and click only when the last one goes. Clicks pass through on_button_click, where
 * a listener may destroy the button, so callers that touch members afterwards keep a
 * DestructionWatch. The window part is null until a subclass creates it, so its uses are guarded.
 */
#include "ui/control_button_base.h"

#include "ui/alignment.h"
#include "ui/control_button_impl.h"
#include "ui/destruction_watch.h"

ControlButtonBase::ControlButtonBase(Container* parent, const String& name, int naming_mode)
    : Control(parent, name, naming_mode)
{
    read_button_skin();
}

ControlButtonBase::~ControlButtonBase() = default;

void ControlButtonBase::read_looks(const String& prefix)
{
    static const char16_t* const names[button_look_count] = {u"Normal", u"Pressed", u"Highlighted", u"Disabled"};
    // The normal look has to be read first, because it is handed to the reads of the other three.
    looks_[look_normal] = read_button_look(*this, prefix + names[look_normal], ButtonLook{});
    for (int look = look_pressed; look < button_look_count; ++look)
        looks_[look] = read_button_look(*this, prefix + names[look], looks_[look_normal]);
}

void ControlButtonBase::read_button_skin()
{
    border_min_ = get_point(u"BorderMin", Point{0, 0});
    // BorderMax falls back to BorderMin, so a skin that gives only a BorderMin of 4,2 insets the
    // text by 4 left and right and by 2 top and bottom.
    border_max_ = get_point(u"BorderMax", border_min_);
    read_looks(String());
    text_ = get_string(u"Text", text_);
    h_alignment_ = horizontal_alignment_from(get_string(u"HAlignment", String()));
    v_alignment_ = vertical_alignment_from(get_string(u"VAlignment", String()));
    const int action = button_action_from(get_string(u"Action", String()));
    // A negative result keeps the kind from the previous read.
    if (action >= 0)
        action_kind_ = action;
}

void ControlButtonBase::refresh_skin()
{
    Control::refresh_skin();
    read_button_skin();
}

bool ControlButtonBase::is_drawn() const { return window_part_ == nullptr || window_part_->drawn(); }

int ControlButtonBase::look_in_force() const
{
    // The order decides: a disabled button shows its disabled look even while held, and a latched
    // one stays pressed under the pointer.
    if (!is_enabled())
        return look_disabled;
    if (is_down())
        return look_pressed;
    if (is_hovered())
        return look_highlighted;
    return look_normal;
}

void ControlButtonBase::on_command(const String& command)
{
    if (command == id())
        click_at_centre();
}

bool ControlButtonBase::wants_focus() const
{
    return Control::wants_focus() && (window_part_ == nullptr || window_part_->focusable());
}

void ControlButtonBase::on_kill_focus()
{
    // Cleared without a click, and a later key release then changes nothing and does not click
    // either.
    key_pressed_ = false;
    Control::on_kill_focus();
}

void ControlButtonBase::on_visible_changed(bool now_visible)
{
    if (window_part_)
        window_part_->on_visible_changed(now_visible);
}

void ControlButtonBase::on_enabled_changed(bool now_enabled)
{
    if (window_part_)
        window_part_->on_enabled_changed(now_enabled);
}

void ControlButtonBase::paint(Canvas& canvas, Point clip_position, Point clip_size)
{
    if (!is_drawn())
        return;
    const ButtonLook& look = looks_[look_in_force()];
    const Point origin = position();
    const Point extent = size();
    look.picture.draw(canvas, origin, extent);
    // The text area is the rectangle less both insets: a 100 by 30 button with insets 4,2 and 6,3
    // leaves 90 by 25.
    look.font.draw_text(canvas, look.colour, text_, Point{origin.x + border_min_.x, origin.y + border_min_.y},
                        Point{extent.x - border_min_.x - border_max_.x, extent.y - border_min_.y - border_max_.y},
                        h_alignment_, v_alignment_);
    Control::paint(canvas, clip_position, clip_size);
}

bool ControlButtonBase::hit_test(Point point) const
{
    if (!is_drawn() || !Control::hit_test(point))
        return false;
    const Picture& picture = looks_[look_in_force()].picture;
    // Without a loaded picture there are no pixels to ask, so the whole rectangle counts.
    if (picture.loaded_rep() == nullptr)
        return true;
    return !picture.is_transparent_at(point, position(), size());
}

void ControlButtonBase::on_pointer_move(Point point)
{
    if (window_part_)
        window_part_->on_pointer_move(point);
}

void ControlButtonBase::on_pointer_down(Point point, int flags)
{
    pressed_ = true;
    if (window_part_)
        window_part_->on_pointer_down(point, flags);
    invalidate();
}

void ControlButtonBase::on_pointer_up(Point point, int flags)
{
    const bool was_down = is_down();
    pressed_ = false;
    // A button still held by the key or the latch does not click. pressed_ is already false here,
    // so hit_test asks the picture of the released look, not the pressed one.
    if (was_down && !is_down() && hit_test(point) && is_enabled()) {
        const DestructionWatch watch(*this);
        on_button_click(ButtonClick{flags, point});
        if (watch.destroyed())
            return; // the click closed what held the button
    }
    if (window_part_)
        window_part_->on_pointer_up(point, flags);
    invalidate();
}

bool ControlButtonBase::on_key_down(int key, int)
{
    if (key != action_key)
        return false;
    key_pressed_ = true;
    invalidate();
    return true;
}

bool ControlButtonBase::on_key_up(int key, int)
{
    if (key != action_key)
        return false;
    const bool was_down = is_down();
    key_pressed_ = false;
    if (was_down && !is_down()) {
        const DestructionWatch watch(*this);
        click_at_centre();
        if (watch.destroyed())
            return true;
    }
    invalidate();
    return true;
}

Point ControlButtonBase::get_size() const { return Control::get_size(); }

void ControlButtonBase::set_text(const String& text)
{
    if (text == text_)
        return;
    text_ = text;
    if (window_part_)
        window_part_->on_text_changed();
    invalidate();
}

void ControlButtonBase::on_button_click(const ButtonClick& click)
{
    if (window_part_)
        window_part_->on_click(click);
    on_click(this, reinterpret_cast<ArgumentWord>(&click));
}

int ControlButtonBase::query_kind() const { return 0; }

const ButtonLook* ControlButtonBase::get_looks() const { return looks_; }

void ControlButtonBase::click_at_centre()
{
    const Point origin = position();
    const Point extent = size();
    // Halves are cut: x 10 and width 25 give 22. The point is not hit-tested, so a transparent
    // centre clicks too.
    const Point centre{origin.x + static_cast<int>(extent.x / 2.0), origin.y + static_cast<int>(extent.y / 2.0)};
    on_button_click(ButtonClick{0, centre});
}

void ControlButtonBase::set_latched(bool latched)
{
    const bool was_down = is_down();
    latched_ = latched;
    // Only ending the latch can click, and not while the pointer or the key still holds the
    // button.
    if (was_down && !is_down()) {
        const DestructionWatch watch(*this);
        click_at_centre();
        if (watch.destroyed())
            return;
    }
    invalidate();
}
