// The controls of a form, or of a panel inside a control: registered in
// z-order, laid out by their anchors when the container is resized, given
// the pointer, key, character and timer events, focused in tab order and
// painted where a dirty rectangle needs them. The controls that the skin
// declares for the container's section are made, and owned, here; every
// other control belongs to whoever made it and registers itself.
//
// Handlers may register, unregister, delete or re-sort controls while an
// event is being dispatched: every walk goes over a copy of the controls
// and skips those that are gone.
//
// UI thread only.
#pragma once

#include "ui/control_listener_relay.h"

#include "skin/colour.h"
#include "skin/cursor.h"
#include "skin/font.h"
#include "skin/picture.h"

#include "runtime/point.h"
#include "runtime/text_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class Canvas;
class Control;
class Form;
class Properties;

// How a container or control finds itself in the skin.
enum NamingMode : int {
    naming_by_form = 0, // by the form (section) and the control's id
    naming_by_kind = 1, // by kind, with an empty form name
    naming_none = 2,    // reads nothing from the skin
};

// The pointer buttons: the stylus, the secondary button, tap-and-hold.
enum PointerButton : int { button_primary = 0, button_secondary = 1, button_hold = 2 };
constexpr int pointer_button_count = 3;

// Its notifications go on to its listener, when there is one.
class Container : public ControlListenerRelay {
public:
    Container(Form* owner, Properties* properties, const String& name, int naming_mode, ControlListener* listener);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The focused control gets the `on_set_focus` and `on_kill_focus` while
    // the container is active; while inactive the focus is only remembered.
    virtual void set_focus(Control* control);
    virtual bool is_focused(const Control* control) const;
    virtual void set_active(bool active);
    // Deletes the skin's controls, last first.
    virtual ~Container();
    // Stores the area and lays every control out again.
    virtual void set_bounds(Point origin, Point size);
    // Makes the skin's controls again and refreshes every control; no
    // layout (the form lays out when it is placed).
    virtual void refresh_skin();
    virtual bool on_char(const String& text);
    // Tab (without Ctrl or Alt) moves the focus when the focused control
    // does not take the key.
    virtual bool on_key_down(int key, int flags);
    virtual bool on_key_up(int key, int flags);
    virtual void on_timer(int timer_id);

    // Called by the Control constructor and destructor.
    void register_control(Control* control);
    void unregister_control(Control* control);
    bool is_registered(const Control* control) const;
    Control* find_control(const String& id) const;
    const std::vector<Control*>& controls() const { return controls_; }
    void on_z_order_changed(Control* control);
    void sort_by_z_order();

    // The next (or previous) control in tab order gets the focus; false when
    // there is none or the walk wrapped around.
    bool focus_next(bool forward);

    // The container's own flags; a control is visible and enabled when both
    // it and its container are.
    void set_visible(bool visible);
    void set_enabled(bool enabled);
    bool own_visible() const { return visible_; }
    bool own_enabled() const { return enabled_; }
    bool is_active() const { return active_; }
    bool ask_form_activate();
    // True when the hover moved to a control.
    bool set_hover(Control* control);

    void create_skin_children();
    void read_size();
    void set_section_name(const String& name) { section_name_ = name; }
    void store_bounds(Point origin, Point size);
    void relayout();
    void layout_control(Control* control, Point origin, Point size);
    // The design size, grown by what stretching controls need beyond their
    // design size: the form's minimum size.
    Point required_size() const;

    void paint(Canvas& canvas, Point clip_position, Point clip_size);
    bool hit_any(Point point) const;
    // Whether the control under the point wants tap-and-hold gestures.
    bool gestures_at(Point point) const;

    // Pointer events in form coordinates. A press captures the control
    // under it; every press and release then goes to the captured control
    // until the last button is up.
    void pointer_move(Point point);
    void pointer_leave();
    void pointer_down(int button, Point point, int flags);
    void pointer_up(int button, Point point, int flags);
    void primary_down(Point point, int flags) { pointer_down(button_primary, point, flags); }
    void primary_up(Point point, int flags) { pointer_up(button_primary, point, flags); }
    void secondary_down(Point point, int flags) { pointer_down(button_secondary, point, flags); }
    void secondary_up(Point point, int flags) { pointer_up(button_secondary, point, flags); }
    void hold_down(Point point, int flags) { pointer_down(button_hold, point, flags); }
    void hold_up(Point point, int flags) { pointer_up(button_hold, point, flags); }
    void wheel(Point point, int steps);

    // The section's form properties; the default in naming mode 2 and
    // without a skin.
    Colour get_color(const String& name, Colour default_value) const;
    String get_string(const String& name, const String& default_value) const;
    std::int32_t get_scaled_integer(const String& name, std::int32_t default_value) const;
    std::int32_t get_integer(const String& name, std::int32_t default_value) const;
    Point get_point(const String& name, Point default_value) const;
    Font get_font(const String& name, const Font& default_value) const;
    Cursor get_cursor(const String& name, Cursor default_value) const;
    Picture get_picture(const String& name, const Picture& default_value) const;

    Form* owner() const { return owner_; }
    Properties* properties() const { return properties_; }
    int naming_mode() const { return naming_mode_; }
    const String& section_name() const { return section_name_; }
    const String& kind_name() const { return kind_name_; }
    Point size() const { return size_; }
    Point origin() const { return origin_; }
    Point design_size() const { return design_size_; }
    ControlListener* listener() const { return listener_; }
    Control* focused() const { return focused_; }
    Control* hover() const { return hover_; }
    Control* captured() const { return captured_; }

protected:
    ControlListener* relay_target() const override;
    bool reads_skin() const;
    void delete_skin_controls();

private:
    void release_remaining_controls();
    // The topmost visible control whose hit test takes the point, or null.
    Control* control_at(Point point) const;
    void end_capture();

    // Tells a dispatch whether the handler it called destroyed the
    // container (a page's click that closes its host): then the dispatch
    // must not touch the container again.
    class DestructionGuard;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    Point size_;
    int naming_mode_;
    Properties* properties_;
    String section_name_;
    String kind_name_;
    Point design_size_;
    Point origin_;
    Point last_pointer_;
    bool visible_ = true;
    bool enabled_ = true;
    ControlListener* listener_;
    Form* owner_;
    std::vector<Control*> controls_;
    std::vector<Control*> skin_controls_;
    Control* focused_ = nullptr;
    bool active_ = false;
    Control* hover_ = nullptr;
    Control* captured_ = nullptr;
    bool pressed_[pointer_button_count] = {false, false, false};
};
