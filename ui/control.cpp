/*
 * Ties a control to its container, its form and the skin. The typed getters look values up through
 * the parent's Properties, read_skin stores them at construction and on refresh_skin, and the
 * setters turn later changes into virtual notifications, repaint requests and focus moves. Form
 * and skin are reached through parent_ and not stored, so both drop away with the parent.
 * Effective visibility and enabled state are computed on demand, which is why the setters compare
 * them before and after a change.
 */
#include "ui/control.h"

#include "ui/destruction_watch.h"
#include "ui/form.h"

#include "skin/properties.h"

#include <algorithm>
#include <utility>

namespace {

int anchor_mode(const String& text)
{
    // Exact case: a skin that writes "Both_Side" gets the default.
    if (text == u"BOTH_SIDE")
        return anchor_both_side;
    if (text == u"MAX_SIDE")
        return anchor_max_side;
    if (text == u"RATIO")
        return anchor_ratio;
    return anchor_min_side;
}

} // namespace

Control::Control(Container* parent, const String& name, int naming_mode)
    : naming_mode_(naming_mode), parent_(parent), id_(naming_mode == naming_by_kind ? String() : name),
      kind_(naming_mode == naming_by_kind ? name : String())
{
    // Virtual calls made from here stop at Control, so a subclass has to read its own skin entries
    // in its own constructor, as ControlButtonBase does.
    read_skin();
    // Comes last because the layout needs the anchors and design rectangle just read. The subclass
    // part does not exist yet, so the container reaches only Control's virtual methods.
    parent_->register_control(this);
}

Control::~Control()
{
    // The list is moved out first, so a watcher that calls remove_watcher from its callback edits
    // the emptied member and not the list being walked.
    for (ControlWatcher* watcher : std::exchange(watchers_, {}))
        watcher->on_control_destroyed(this);
    if (parent_ != nullptr)
        parent_->unregister_control(this);
}

void Control::leave_parent()
{
    if (parent_ == nullptr)
        return;
    parent_->unregister_control(this);
    parent_ = nullptr;
}

// Notifications -----------------------------------------------------------

void Control::on_focus_changed() {}

ControlListener* Control::relay_target() const { return parent_; }

// Skin --------------------------------------------------------------------

void Control::refresh_skin() { read_skin(); }

void Control::read_skin()
{
    if (naming_mode_ == naming_none)
        return;
    cursor_ = get_cursor(u"Cursor", Cursor());
    anchor_x_ = anchor_mode(get_string(u"AnchorX", String()));
    anchor_y_ = anchor_mode(get_string(u"AnchorY", String()));
    focus_picture_ = get_picture(u"Focus", Picture());
    tab_order_ = get_integer(u"TabOrder", 0);
    // The design rectangle falls back to zeros, so a refresh without these entries discards one
    // given to set_design_rect.
    design_position_ = get_point(u"Position", Point{0, 0});
    design_size_ = get_point(u"Size", Point{0, 0});
    // From here on the current value is the default, so a refresh keeps what the program set: a
    // control hidden by set_visible(false) stays hidden when the skin has no "Visible" entry.
    set_visible(get_integer(u"Visible", visible_ ? 1 : 0) != 0);
    set_enabled(get_integer(u"Enabled", enabled_ ? 1 : 0) != 0);
    gestures_ = get_integer(u"Gestures", gestures_ ? 1 : 0) != 0;
    z_order_ = get_integer(u"ZOrder", z_order_); // the container sorts once all are read
    set_wants_focus(get_integer(u"WantFocus", wants_focus_ ? 1 : 0) != 0);
}

// Each getter forwards to the Properties method of the same name. get_properties gives null
// without a parent, so the null test also guards the later parent_->section_name().
#define CONTROL_GETTER(Type, getter, DefaultType)                                                                      \
    Type Control::getter(const String& name, DefaultType default_value) const                                          \
    {                                                                                                                  \
        Properties* properties = get_properties();                                                                     \
        if (naming_mode_ == naming_none || properties == nullptr)                                                      \
            return default_value;                                                                                      \
        if (naming_mode_ == naming_by_kind)                                                                            \
            return properties->getter(String(), kind_, name, default_value);                                           \
        return properties->getter(parent_->section_name(), id_, name, default_value);                                  \
    }

CONTROL_GETTER(Colour, get_color, Colour)
CONTROL_GETTER(String, get_string, const String&)
CONTROL_GETTER(std::int32_t, get_scaled_integer, std::int32_t)
CONTROL_GETTER(std::int32_t, get_integer, std::int32_t)
CONTROL_GETTER(Point, get_point, Point)
CONTROL_GETTER(Picture, get_picture, const Picture&)
CONTROL_GETTER(Font, get_font, const Font&)
CONTROL_GETTER(Cursor, get_cursor, Cursor)

#undef CONTROL_GETTER

String Control::translate(const String& key, const String& default_value) const
{
    Properties* properties = get_properties();
    return properties != nullptr ? properties->translate(key, default_value) : default_value;
}

String Control::translate(const String& key) const
{
    Properties* properties = get_properties();
    return properties != nullptr ? properties->translate(key) : key;
}

Form* Control::get_form() const { return parent_ != nullptr ? parent_->owner() : nullptr; }
Properties* Control::get_properties() const { return parent_ != nullptr ? parent_->properties() : nullptr; }

// Virtual behaviour -------------------------------------------------------

void Control::set_z_order(int z_order)
{
    z_order_ = z_order;
    parent_->on_z_order_changed(this);
}

void Control::set_wants_focus(bool wants_focus)
{
    wants_focus_ = wants_focus;
    // Asks the virtual wants_focus, not the flag: a ControlButtonBase whose window part is not
    // focusable gives up the focus here even after a true.
    if (!this->wants_focus() && parent_->focused() == this)
        parent_->focus_next(true);
}

bool Control::wants_focus() const { return wants_focus_; }
bool Control::on_form_activate() { return false; }
void Control::on_set_focus() { invalidate(); }
void Control::on_kill_focus() { invalidate(); }
void Control::on_visible_changed(bool) {}
bool Control::get_gestures() const { return gestures_; }
void Control::on_enabled_changed(bool) {}

void Control::paint(Canvas& canvas, Point, Point)
{
    if (parent_->is_focused(this))
        focus_picture_.draw(canvas, position_, size_);
}

const Cursor& Control::get_cursor() const { return cursor_; }

bool Control::hit_test(Point point) const
{
    // The right and bottom edges are outside: x 10 with width 5 covers 10 to 14, so controls that
    // touch share no point, and a zero width or height is never hit.
    return point.x >= position_.x && point.x < position_.x + size_.x && point.y >= position_.y &&
           point.y < position_.y + size_.y;
}

void Control::on_pointer_move(Point) {}
void Control::on_hover_leave(Control*) {}
void Control::on_pointer_down(Point, int) {}
void Control::on_pointer_up(Point, int) {}
void Control::on_hold_down(Point, int) {}
void Control::on_hold_up(Point, int) {}
void Control::on_secondary_down(Point, int) {}
void Control::on_secondary_up(Point, int) {}
void Control::on_wheel(Point, int) {}
bool Control::on_char(const String&) { return false; }
bool Control::on_key_down(int, int) { return false; }
bool Control::on_key_up(int, int) { return false; }
void Control::on_timer() {}

void Control::dispatch_timer(int timer_id)
{
    // Zero means no timer is running, so it must not match an idle control's timer_id_ of 0.
    if (timer_id != 0 && timer_id == timer_id_)
        on_timer();
}

void Control::set_rect(Point position, Point size)
{
    if (position == position_ && size == size_)
        return;
    invalidate();
    position_ = position;
    size_ = size;
    invalidate();
}

Point Control::get_size() const { return design_size_; }
Container* Control::inner_container() { return nullptr; }

// Focus, timer, invalidation ----------------------------------------------

void Control::set_focus()
{
    parent_->set_focus(this);
    parent_->on_focus_changed();
}

bool Control::has_focus() const { return parent_->is_focused(this); }

void Control::start_timer(double seconds)
{
    // Starting again replaces the running timer, whose id is needed to stop it before timer_id_ is
    // overwritten.
    stop_timer();
    if (Form* form = get_form())
        timer_id_ = form->start_timer(seconds);
}

void Control::stop_timer()
{
    if (Form* form = get_form(); form != nullptr && timer_id_ != 0)
        form->stop_timer(timer_id_);
    timer_id_ = 0;
}

void Control::invalidate()
{
    if (Form* form = get_form(); form != nullptr && is_visible())
        form->invalidate(position_, size_);
}

void Control::set_design_rect(Point position, Point size)
{
    design_position_ = position;
    design_size_ = size;
    parent_->relayout();
}

// In Control this does nothing, because set_rect returns on an equal rectangle; it matters for a
// subclass whose set_rect does work of its own.
void Control::reapply_rect() { set_rect(position_, size_); }

void Control::add_watcher(ControlWatcher* watcher)
{
    if (std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end())
        watchers_.push_back(watcher);
}

void Control::remove_watcher(ControlWatcher* watcher) { std::erase(watchers_, watcher); }

bool Control::is_modifier_down(int which) const { return Form::is_modifier_down(which); }
bool Control::is_hovered() const { return parent_->hover() == this; }

// Visibility and enabled state --------------------------------------------

bool Control::is_visible() const { return visible_ && parent_->own_visible(); }
bool Control::is_enabled() const { return enabled_ && parent_->own_enabled(); }

void Control::set_visible(bool visible)
{
    const bool old = is_visible();
    visible_ = visible;
    // The effective state before and after: a control of a hidden container
    // changes nothing that shows.
    if (old != is_visible()) {
        // A page tells its host's listeners that it shows; they may
        // destroy it.
        const DestructionWatch watch(*this);
        on_visible_changed(is_visible());
        if (watch.destroyed())
            return;
        // invalidate() would do nothing for a control that has just been hidden, so the form is
        // called directly.
        if (Form* form = get_form()) // the old place too, now that it is hidden
            form->invalidate(position_, size_);
    }
    // Goes by the own flag, not the effective state, so the focus also moves on when the container
    // was already hidden.
    if (!visible_ && parent_->focused() == this)
        parent_->focus_next(true);
}

void Control::set_enabled(bool enabled)
{
    const bool old = is_enabled();
    enabled_ = enabled;
    const bool now = is_enabled();
    // Enabling a control inside a disabled container stores the flag but sends nothing;
    // on_container_enabled_changed makes up for it later.
    if (old != now) {
        on_enabled_changed(now);
        invalidate();
    }
    if (!enabled_ && parent_->focused() == this)
        parent_->focus_next(true);
}

void Control::on_container_visible_changed()
{
    // A control hidden by its own flag hears nothing. is_visible asks the container, which must
    // have stored its new state before this call.
    if (visible_)
        on_visible_changed(is_visible());
}

void Control::on_container_enabled_changed()
{
    if (enabled_) {
        on_enabled_changed(is_enabled());
        invalidate();
    }
}
