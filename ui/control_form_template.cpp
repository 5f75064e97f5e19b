/*
 * Hosts a panel container inside a control and passes on to it the painting, input, focus and
 * layout that the control receives. The skin gives the form name first, from which the panel is
 * built, then the background; the panel's children are created once its bounds are set. Keys reach
 * the base only when the panel declines them, while timers go to both. A hit test leaves its point
 * behind for the gesture query, so the two must come in that order.
 */
#include "ui/control_form_template.h"

#include "skin/geometry.h"

namespace {

// The parent is asked only when no properties are given, but the constructor also takes the owner
// from it, so it must not be null in either case.
Properties* panel_properties(Container* parent, Properties* properties)
{
    return properties != nullptr ? properties : parent->properties();
}

} // namespace

// The panel is built with template_name_, so that member must stay declared ahead of panel_:
// members are initialised in declaration order, whatever order this list has.
ControlFormTemplate::ControlFormTemplate(Container* parent, const String& name, int naming_mode, Properties* properties)
    : Control(parent, name, naming_mode), template_name_(get_string(u"FormTemplate", String())),
      panel_(parent->owner(), panel_properties(parent, properties), template_name_, naming_by_form, this)
{
    read_skin();
    // Registration placed the control before the panel existed.
    reapply_rect();
    panel_.create_skin_children();
}

ControlFormTemplate::~ControlFormTemplate() = default;

void ControlFormTemplate::read_skin()
{
    // The control's own background is the fallback for the form's, so a form that names none keeps
    // it. Starting from an empty picture lets a refresh drop a background that the skin no longer
    // has.
    background_ = get_picture(u"Background", Picture());
    if (!template_name_.empty())
        background_ = panel_.get_picture(u"Background", background_);
}

void ControlFormTemplate::on_focus_changed()
{
    // A page whose host went first has left its container: there is no
    // focus to take there.
    if (parent() != nullptr)
        Control::set_focus();
}

bool ControlFormTemplate::on_form_activate() { return panel_.ask_form_activate(); }

void ControlFormTemplate::on_set_focus()
{
    Control::on_set_focus();
    panel_.set_active(true);
}

void ControlFormTemplate::on_kill_focus()
{
    // The reverse of on_set_focus: the panel turns inactive before the base handles the loss.
    panel_.set_active(false);
    Control::on_kill_focus();
}

void ControlFormTemplate::on_visible_changed(bool now_visible)
{
    Control::on_visible_changed(now_visible);
    panel_.set_visible(now_visible);
}

bool ControlFormTemplate::get_gestures() const { return panel_.gestures_at(last_hit_point_); }

void ControlFormTemplate::on_enabled_changed(bool now_enabled)
{
    Control::on_enabled_changed(now_enabled);
    panel_.set_enabled(now_enabled);
}

void ControlFormTemplate::paint(Canvas& canvas, Point clip_position, Point clip_size)
{
    background_.draw(canvas, position(), size());
    panel_.paint(canvas, clip_position, clip_size);
    Control::paint(canvas, clip_position, clip_size);
}

bool ControlFormTemplate::hit_test(Point point) const
{
    // Stored even when the test fails, since get_gestures has no point of its own to ask with.
    last_hit_point_ = point;
    if (panel_.hit_any(point))
        return true;
    return Control::hit_test(point) && !background_.is_transparent_at(point, position(), size());
}

void ControlFormTemplate::on_pointer_move(Point point) { panel_.pointer_move(point); }
void ControlFormTemplate::on_hover_leave(Control*) { panel_.pointer_leave(); }
void ControlFormTemplate::on_pointer_down(Point point, int flags) { panel_.primary_down(point, flags); }
void ControlFormTemplate::on_pointer_up(Point point, int flags) { panel_.primary_up(point, flags); }
void ControlFormTemplate::on_hold_down(Point point, int flags) { panel_.hold_down(point, flags); }
void ControlFormTemplate::on_hold_up(Point point, int flags) { panel_.hold_up(point, flags); }
void ControlFormTemplate::on_secondary_down(Point point, int flags) { panel_.secondary_down(point, flags); }
void ControlFormTemplate::on_secondary_up(Point point, int flags) { panel_.secondary_up(point, flags); }
void ControlFormTemplate::on_wheel(Point point, int steps) { panel_.wheel(point, steps); }

bool ControlFormTemplate::on_char(const String& text) { return panel_.on_char(text); }

bool ControlFormTemplate::on_key_down(int key, int flags)
{
    return panel_.on_key_down(key, flags) || Control::on_key_down(key, flags);
}

bool ControlFormTemplate::on_key_up(int key, int flags)
{
    return panel_.on_key_up(key, flags) || Control::on_key_up(key, flags);
}

void ControlFormTemplate::dispatch_timer(int timer_id)
{
    Control::dispatch_timer(timer_id);
    panel_.on_timer(timer_id);
}

void ControlFormTemplate::set_rect(Point position, Point size)
{
    Control::set_rect(position, size);
    panel_.set_bounds(position, size);
}

void ControlFormTemplate::place_panel(Point position, Point size)
{
    // The base is named explicitly: a subclass may call this from its own set_rect, and a virtual
    // call would come back here without end.
    Control::set_rect(position, size);
    panel_.store_bounds(position, size);
}

Point ControlFormTemplate::get_size() const { return point_max(Control::get_size(), panel_.required_size()); }

void ControlFormTemplate::refresh_skin()
{
    Control::refresh_skin();
    // The name first, so that the background comes from the form now named.
    template_name_ = get_string(u"FormTemplate", String());
    panel_.set_section_name(template_name_);
    read_skin();
    panel_.refresh_skin();
}

Container* ControlFormTemplate::inner_container() { return &panel_; }
