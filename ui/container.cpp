/*
 * Keeps a z-ordered list of controls and passes layout, painting, focus and input on to them. The
 * list runs from bottom to top: painting walks it forwards, hit tests backwards. A press stores
 * the enabled control under it as captured_, which then receives the pointer events until no
 * button is down, while keys go to focused_. Handlers can change the list or destroy the
 * container, so event loops walk a copy and test is_registered, and several dispatches hold a
 * DestructionGuard. Layout compares the design size read from the skin with the current size.
 */
#include "ui/container.h"

#include "ui/control.h"
#include "ui/form.h"
#include "ui/forms_layer_impl.h"
#include "ui/key_code.h"

#include "skin/geometry.h"
#include "skin/platform_kind.h"
#include "skin/properties.h"

#include "runtime/fatal_error.h"
#include "runtime/text_operators.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using PointerHandler = void (*)(Control&, Point, int);

// What each pointer button's press and release call on the control.
constexpr PointerHandler press_handlers[pointer_button_count] = {
    [](Control& c, Point p, int flags) { c.on_pointer_down(p, flags); },
    [](Control& c, Point p, int flags) { c.on_secondary_down(p, flags); },
    [](Control& c, Point p, int flags) { c.on_hold_down(p, flags); },
};
// Indexed by PointerButton like the table above: 0 is primary, 1 secondary, 2 hold. A new button
// needs an entry at the same index in both tables.
constexpr PointerHandler release_handlers[pointer_button_count] = {
    [](Control& c, Point p, int flags) { c.on_pointer_up(p, flags); },
    [](Control& c, Point p, int flags) { c.on_secondary_up(p, flags); },
    [](Control& c, Point p, int flags) { c.on_hold_up(p, flags); },
};

// Guards the indexing of pressed_ and of both handler tables, so it must be asked before any of
// them is used with a button number from outside.
bool valid_button(int button) { return button >= 0 && button < pointer_button_count; }

// One axis of the anchored layout: the container's design length and its
// length now, the control's design place and length.
struct Span {
    int start;
    int length;
};

// Places a control on one axis. Say the design length is 240 and the length now 300, with a
// control at 200, 30 long. The max-side anchor keeps the distance to the far edge: 300 - (240 -
// 200) = 260. The both-side anchor keeps the start at 200 and grows the length to 30 + 300 - 240 =
// 90. Other anchor values leave the start and length as designed, merely shifted by the origin.
Span layout_axis(int anchor, int origin, int length, int design_length, int design_start, int design_extent)
{
    // RATIO over a design length of 0 has nothing to scale by: it stays put.
    const bool ratio = anchor == anchor_ratio && design_length != 0;
    Span span{origin + design_start, design_extent};
    if (anchor == anchor_max_side)
        span.start = origin + length - (design_length - design_start);
    else if (ratio)
        span.start = origin + static_cast<int>(static_cast<std::int64_t>(length) * design_start / design_length);
    if (anchor == anchor_both_side) {
        span.length = design_extent + length - design_length;
    } else if (ratio) {
        // The length is the difference of two scaled edges, not a scaled length, so neighbours
        // meet without gaps. With design length 3 and length 10, a control at 1, 1 long, runs from
        // 10*1/3 = 3 to 10*2/3 = 6, and one starting at 2 begins at 6 too. The 64-bit products
        // keep large values from overflowing: 70000 * 40000 exceeds an int.
        const std::int64_t far = static_cast<std::int64_t>(length) * (design_start + design_extent) / design_length;
        const std::int64_t near = static_cast<std::int64_t>(length) * design_start / design_length;
        span.length = static_cast<int>(far - near);
    }
    return span;
}

} // namespace

Container::Container(Form* owner, Properties* properties, const String& name, int naming_mode,
                     ControlListener* listener)
    : naming_mode_(naming_mode), properties_(properties),
      section_name_(naming_mode == naming_by_kind ? String() : name),
      kind_name_(naming_mode == naming_by_kind ? name : String()), listener_(listener), owner_(owner)
{
    // The skin chooses a form's variant by the forms' work area: the forms
    // layer answers from the first lookup on.
    install_forms_layer();
    read_size();
    // Until set_bounds is called the container counts as being at its design size, so a control
    // registered before then is laid out at its design position and size whatever its anchors are.
    size_ = design_size_;
}

// Must be made before the handler is called, while the container still exists, because it copies
// the shared flag from it. Once destroyed() returns true, the caller may use its own locals but no
// member of the container.
class Container::DestructionGuard {
public:
    explicit DestructionGuard(const Container& container) : alive_(container.alive_) {}

    bool destroyed() const { return !*alive_; }

private:
    // Its own share of the flag, which outlives the container.
    std::shared_ptr<const bool> alive_;
};

Container::~Container()
{
    *alive_ = false;
    // Skin controls go first, while the lists are intact, since their destructors unregister
    // themselves here. Only controls owned by others are then left to release.
    delete_skin_controls();
    release_remaining_controls();
}

void Container::delete_skin_controls()
{
    // Each one unregisters itself as it goes.
    while (!skin_controls_.empty()) {
        Control* control = skin_controls_.back();
        // Taken off the list before the delete, so the loop always gets shorter and the erase in
        // unregister_control finds nothing more to remove from this list.
        skin_controls_.pop_back();
        delete control;
    }
}

// The controls left were made by code and may outlive the container (an
// owner's in-place control in a grid's panel, a member declared before
// the container's owner): they forget it, so that their destructors do not
// reach into freed memory. Their timers go with the container, unless the
// container is the form's own, whose timers end with the form.
void Container::release_remaining_controls()
{
    // Compares addresses only; it reads nothing from the owner, which may itself be in the middle
    // of destruction when this runs.
    const bool form_ends_too = static_cast<Container*>(owner_) == this;
    for (Control* control : std::exchange(controls_, {})) {
        if (!form_ends_too)
            control->stop_timer();
        control->forget_parent();
    }
    focused_ = nullptr;
    hover_ = nullptr;
    end_capture();
}

ControlListener* Container::relay_target() const { return listener_; }

// Focus and activation ----------------------------------------------------

void Container::set_focus(Control* control)
{
    // Setting the same control again sends no notifications. Otherwise the old control hears of
    // its loss while focused_ still names it, and the new one hears of its gain only after it has
    // been stored.
    if (control == focused_)
        return;
    if (active_ && focused_ != nullptr)
        focused_->on_kill_focus();
    // The old control's handler may have removed the new one.
    focused_ = control != nullptr && is_registered(control) ? control : nullptr;
    if (active_ && focused_ != nullptr)
        focused_->on_set_focus();
}

// False for the remembered control while the container is inactive. Asking about null in an active
// container tells whether nothing has the focus.
bool Container::is_focused(const Control* control) const { return active_ && control == focused_; }

void Container::set_active(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (active) {
        if (focused_ == nullptr)
            focus_next(true);
        if (focused_ != nullptr)
            focused_->on_set_focus();
    } else if (focused_ != nullptr) {
        focused_->on_kill_focus();
    }
}

bool Container::ask_form_activate() { return focused_ != nullptr && focused_->on_form_activate(); }

bool Container::focus_next(bool forward)
{
    std::vector<Control*> candidates;
    for (Control* control : controls_) {
        if (control->wants_focus() && control->is_visible() && control->is_enabled())
            candidates.push_back(control);
    }
    if (candidates.empty())
        return false;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Control* a, const Control* b) { return a->get_tab_order() < b->get_tab_order(); });
    // The focused control may be missing from the candidates, because it is null, hidden, disabled
    // or no longer wants focus. The walk then starts at the first candidate, or at the last when
    // going backwards, and counts as a move.
    const auto current = std::find(candidates.begin(), candidates.end(), focused_);
    Control* next = nullptr;
    bool moved = true;
    if (forward) {
        if (current == candidates.end()) {
            next = candidates.front();
        } else if (current + 1 == candidates.end()) {
            next = candidates.front();
            // Wrapping still moves the focus but returns false. With three candidates and the
            // third focused, going forward focuses the first and reports false; a single focused
            // candidate stays focused and also reports false.
            moved = false;
        } else {
            next = *(current + 1);
        }
    } else {
        if (current == candidates.end()) {
            next = candidates.back();
        } else if (current == candidates.begin()) {
            next = candidates.back();
            moved = false;
        } else {
            next = *(current - 1);
        }
    }
    set_focus(next);
    return moved;
}

// Registration ------------------------------------------------------------

void Container::register_control(Control* control)
{
    // Looked up before the insertion, so a control can't collide with itself. Controls with an
    // empty id skip the check, and there may be several of them.
    if (!control->id().empty() && find_control(control->id()) != nullptr) {
        String text = u"control with id {";
        text << control->id() << u"} already exists in container";
        gluck(u"Container::register_control", text);
    }
    // Below the controls of the same z-order: a newer control paints first.
    const auto place = std::find_if(controls_.begin(), controls_.end(),
                                    [&](const Control* c) { return c->z_order() >= control->z_order(); });
    // For example, with z-orders 0, 5, 5, 9 in the list, a new control of z-order 5 goes to index
    // 1, ahead of both existing fives. Hit tests walk backwards, so those two are tried before it.
    controls_.insert(place, control);
    layout_control(control, origin_, size_);
}

void Container::unregister_control(Control* control)
{
    // The pointers are dropped without calling on_kill_focus or on_hover_leave: this runs from the
    // control's destructor, when the handlers of derived classes can no longer be reached.
    if (focused_ == control)
        focused_ = nullptr;
    if (hover_ == control)
        hover_ = nullptr;
    if (captured_ == control)
        end_capture();
    control->stop_timer();
    std::erase(controls_, control);
    std::erase(skin_controls_, control); // deleted by someone else: no longer ours to delete
}

bool Container::is_registered(const Control* control) const
{
    return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
}

Control* Container::find_control(const String& id) const
{
    for (Control* control : controls_) {
        if (control->id() == id)
            return control;
    }
    return nullptr;
}

void Container::on_z_order_changed(Control*) { sort_by_z_order(); }

void Container::sort_by_z_order()
{
    // The stable sort keeps the order among equal z-orders, so changing one control's z-order does
    // not shuffle the others.
    std::stable_sort(controls_.begin(), controls_.end(),
                     [](const Control* a, const Control* b) { return a->z_order() < b->z_order(); });
}

// Visibility and enabled state --------------------------------------------

void Container::set_visible(bool visible)
{
    if (visible == visible_)
        return;
    // Stored before the controls are told, so a handler that asks own_visible already gets the new
    // value.
    visible_ = visible;
    const std::vector<Control*> snapshot = controls_;
    for (Control* control : snapshot) {
        if (is_registered(control))
            control->on_container_visible_changed();
    }
}

void Container::set_enabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled) {
        set_hover(nullptr);
        if (captured_ != nullptr) {
            // Ends a press that is still going on: the captured control gets a release for each
            // button, with the last pointer position and no flags. The loop tests captured_ every
            // time because a release handler may unregister that control.
            for (int button = 0; button < pointer_button_count && captured_ != nullptr; ++button) {
                pressed_[button] = false;
                release_handlers[button](*captured_, last_pointer_, 0);
            }
            end_capture();
        }
    }
    const std::vector<Control*> snapshot = controls_;
    for (Control* control : snapshot) {
        if (is_registered(control))
            control->on_container_enabled_changed();
    }
}

bool Container::set_hover(Control* control)
{
    Control* old = hover_;
    // Stored before the leave handler runs, so that if the handler deletes the new control,
    // unregister_control can find it in hover_ and clear it.
    hover_ = control;
    if (old != nullptr && old != control) {
        old->on_hover_leave(control);
        if (is_registered(old))
            old->invalidate();
    }
    // The leave handler may have removed the new hover control.
    if (hover_ != nullptr && !is_registered(hover_))
        hover_ = nullptr;
    if (hover_ != nullptr)
        hover_->get_cursor().apply();
    else
        Cursor().apply();
    // Leaving to nothing, or staying on the same control, gives false; pointer_move uses the
    // result to repaint a control only when the pointer enters it.
    return hover_ != nullptr && hover_ != old;
}

// Layout ------------------------------------------------------------------

void Container::read_size()
{
    // Without a section or a skin the design size keeps the value it had.
    if (!reads_skin() || section_name_.empty())
        return;
    design_size_ = get_point(u"Size", Point{0, 0});
    // Without the menu bar's soft buttons a smartphone form may be taller.
    if (is_smartphone())
        design_size_ = get_point(u"SizeNoButtons", design_size_);
}

void Container::store_bounds(Point origin, Point size)
{
    origin_ = origin;
    size_ = size;
}

void Container::set_bounds(Point origin, Point size)
{
    // Stored before any control moves. The loop passes the members again on each turn, so if a
    // handler calls set_bounds itself, the remaining controls are laid out with the newest area.
    store_bounds(origin, size);
    const std::vector<Control*> snapshot = controls_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (is_registered(*it))
            layout_control(*it, origin_, size_);
    }
}

void Container::relayout() { set_bounds(origin_, size_); }

void Container::layout_control(Control* control, Point origin, Point size)
{
    const Span x = layout_axis(control->anchor_x(), origin.x, size.x, design_size_.x, control->design_position().x,
                               control->design_size().x);
    const Span y = layout_axis(control->anchor_y(), origin.y, size.y, design_size_.y, control->design_position().y,
                               control->design_size().y);
    control->set_rect(Point{x.start, y.start}, Point{x.length, y.length});
}

Point Container::required_size() const
{
    Point required = design_size_;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        const Control* control = *it;
        const Point current = control->get_size();
        const Point design = control->design_size();
        // Adds what the control has beyond its design size to the container's. With a design width
        // of 240, a stretching control designed 200 wide and now 230 gives 230 - 200 + 240 = 270.
        // Each axis is handled on its own, with 0 passed for the other.
        if (control->anchor_x() == anchor_both_side)
            required = point_max(required, Point{current.x - design.x + design_size_.x, 0});
        if (control->anchor_y() == anchor_both_side)
            required = point_max(required, Point{0, current.y - design.y + design_size_.y});
    }
    return required;
}

// Skin --------------------------------------------------------------------

void Container::create_skin_children()
{
    if (!reads_skin() || section_name_.empty())
        return;
    const int count = properties_->child_count(section_name_);
    for (int i = 0; i < count; ++i) {
        const auto [name, kind] = properties_->child(section_name_, i);
        // Made with naming_by_form, so the control looks itself up by this section and its id. A
        // null result is skipped; a control that was made goes on the list of those the container
        // deletes.
        Control* control = create_auto_control(kind, this, name, naming_by_form);
        if (control != nullptr)
            skin_controls_.push_back(control);
    }
}

void Container::refresh_skin()
{
    // The old skin controls must go before new ones are made, or a control with the same id would
    // trip the duplicate check in register_control.
    delete_skin_controls();
    read_size();
    create_skin_children();
    // Copied after the skin's controls are made, so the new ones are refreshed along with those
    // owned by others.
    const std::vector<Control*> snapshot = controls_;
    for (Control* control : snapshot) {
        if (is_registered(control))
            control->refresh_skin();
    }
    // Puts the list back in order by whatever z-orders the controls have after their refresh,
    // since painting and hit tests rely on it.
    sort_by_z_order();
}

// Every property getter below asks this first, and the null test here is what lets them use
// properties_ without one of their own.
bool Container::reads_skin() const { return naming_mode_ != naming_none && properties_ != nullptr; }

Colour Container::get_color(const String& name, Colour default_value) const
{
    return reads_skin() ? properties_->get_form_color(section_name_, name, default_value) : default_value;
}
String Container::get_string(const String& name, const String& default_value) const
{
    return reads_skin() ? properties_->get_form_string(section_name_, name, default_value) : default_value;
}
std::int32_t Container::get_scaled_integer(const String& name, std::int32_t default_value) const
{
    return reads_skin() ? properties_->get_form_scaled_integer(section_name_, name, default_value) : default_value;
}
std::int32_t Container::get_integer(const String& name, std::int32_t default_value) const
{
    return reads_skin() ? properties_->get_form_integer(section_name_, name, default_value) : default_value;
}
Point Container::get_point(const String& name, Point default_value) const
{
    return reads_skin() ? properties_->get_form_point(section_name_, name, default_value) : default_value;
}
Font Container::get_font(const String& name, const Font& default_value) const
{
    return reads_skin() ? properties_->get_form_font(section_name_, name, default_value) : default_value;
}
Cursor Container::get_cursor(const String& name, Cursor default_value) const
{
    return reads_skin() ? properties_->get_form_cursor(section_name_, name, default_value) : default_value;
}
Picture Container::get_picture(const String& name, const Picture& default_value) const
{
    return reads_skin() ? properties_->get_form_picture(section_name_, name, default_value) : default_value;
}

// Painting and hit tests --------------------------------------------------

void Container::paint(Canvas& canvas, Point clip_position, Point clip_size)
{
    const std::vector<Control*> snapshot = controls_;
    for (Control* control : snapshot) {
        if (!is_registered(control) || !control->is_visible())
            continue;
        const Point p = control->position();
        const Point s = control->size();
        // Strict comparisons mean that rectangles which only touch don't overlap: with a clip from
        // 0 to 100, a control starting at 100 is not painted.
        if (p.x < clip_position.x + clip_size.x && p.y < clip_position.y + clip_size.y && clip_position.x < p.x + s.x &&
            clip_position.y < p.y + s.y)
            control->paint(canvas, clip_position, clip_size);
    }
}

Control* Container::control_at(Point point) const
{
    // Backwards, so the control painted last wins. Disabled controls are returned too and cover
    // what lies beneath them; callers that care test is_enabled themselves.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if ((*it)->is_visible() && (*it)->hit_test(point))
            return *it;
    }
    return nullptr;
}

bool Container::hit_any(Point point) const { return control_at(point) != nullptr; }

bool Container::gestures_at(Point point) const
{
    const Control* control = control_at(point);
    return control != nullptr && control->get_gestures();
}

// Pointer -----------------------------------------------------------------

void Container::end_capture()
{
    captured_ = nullptr;
    for (bool& pressed : pressed_)
        pressed = false;
}

void Container::pointer_move(Point point)
{
    last_pointer_ = point;
    // A captured control gets the moves even when the pointer is outside it, and the hover stays
    // as it is until the capture ends.
    if (captured_ != nullptr) {
        captured_->on_pointer_move(point);
        return;
    }
    Control* control = control_at(point);
    if (control == nullptr || !control->is_enabled()) {
        set_hover(nullptr);
        return;
    }
    const bool entered = set_hover(control);
    if (!is_registered(control))
        return;
    const DestructionGuard guard(*this);
    control->on_pointer_move(point);
    // The guard must be asked first, because is_registered reads the container's list, which is
    // gone if the move handler destroyed the container.
    if (!guard.destroyed() && entered && is_registered(control))
        control->invalidate();
}

void Container::pointer_leave()
{
    if (captured_ == nullptr)
        set_hover(nullptr);
}

void Container::pointer_down(int button, Point point, int flags)
{
    last_pointer_ = point;
    if (!valid_button(button))
        return;
    const DestructionGuard guard(*this);
    // A second button pressed during a capture skips the hit test. If the primary button went down
    // on one control and the secondary goes down over another, the first control gets both.
    if (captured_ == nullptr) {
        Control* control = control_at(point);
        if (control != nullptr && control->is_enabled()) {
            set_hover(control);
            if (!is_registered(control))
                return;
            captured_ = control;
            if (control->wants_focus())
                set_focus(control);
        } else if (control != nullptr) {
            set_hover(nullptr);
        }
    }
    // Focus handlers may have removed the control, or the container.
    if (!guard.destroyed() && captured_ != nullptr) {
        // Set before the handler is called, because the handler may end the capture, which clears
        // the flags; setting it afterwards would leave a button marked as pressed.
        pressed_[button] = true;
        press_handlers[button](*captured_, point, flags);
    }
}

void Container::pointer_up(int button, Point point, int flags)
{
    last_pointer_ = point;
    if (captured_ == nullptr || !valid_button(button))
        return;
    pressed_[button] = false;
    const DestructionGuard guard(*this);
    release_handlers[button](*captured_, point, flags);
    if (guard.destroyed())
        return;
    // The handler may already have ended the capture. Otherwise it lasts while another button is
    // down: after primary and secondary are both pressed, releasing the primary keeps it and
    // releasing the secondary ends it.
    if (captured_ != nullptr && !pressed_[0] && !pressed_[1] && !pressed_[2])
        captured_ = nullptr;
}

void Container::wheel(Point point, int steps)
{
    Control* control = captured_ != nullptr ? captured_ : control_at(point);
    if (control != nullptr)
        control->on_wheel(point, steps);
}

// Keys, characters, timers ------------------------------------------------

bool Container::on_char(const String& text) { return focused_ != nullptr && focused_->on_char(text); }

bool Container::on_key_down(int key, int flags)
{
    const DestructionGuard guard(*this);
    if (focused_ != nullptr && focused_->on_key_down(key, flags))
        return true;
    // Tested before the focus keys below, which read the list of controls. Returning true also
    // reports the key as taken.
    if (guard.destroyed())
        return true; // the key closed what held the container
    // When the walk wraps around, the result is false although the focus moved, so the caller sees
    // the Tab as not taken.
    if (key == key_tab && !Form::is_modifier_down(key_ctrl) && !Form::is_modifier_down(key_alt))
        return focus_next(!Form::is_modifier_down(key_shift));
    // A smartphone has no stylus: its arrow keys walk the controls.
    if (is_smartphone() && key == key_down)
        return focus_next(true);
    if (is_smartphone() && key == key_up)
        return focus_next(false);
    return false;
}

bool Container::on_key_up(int key, int flags) { return focused_ != nullptr && focused_->on_key_up(key, flags); }

void Container::on_timer(int timer_id)
{
    const std::vector<Control*> snapshot = controls_;
    const DestructionGuard guard(*this);
    for (Control* control : snapshot) {
        // Asked on every turn, before is_registered, since the previous control's timer handler
        // may have destroyed the container. The copy of the list is a local and stays valid, but
        // its pointers may be stale until is_registered confirms them.
        if (guard.destroyed())
            return;
        if (is_registered(control))
            control->dispatch_timer(timer_id);
    }
}
