// The base of every skinned control: the properties every control reads
// from the skin (cursor, anchors, focus picture, tab order, design
// rectangle, visibility, enabled state, gestures, z-order, focus wish), its
// current rectangle in form coordinates, one timer run through its form,
// and the events its container gives it. Notifications a control raises
// travel to its container, which passes them on to its listener.
//
// A control registers with its container while it is constructed and
// unregisters while it is destroyed.
//
// UI thread only.
#pragma once

#include "ui/container.h"
#include "ui/control_listener.h"
#include "ui/control_watcher.h"

#include "skin/colour.h"
#include "skin/cursor.h"
#include "skin/font.h"
#include "skin/picture.h"

#include "runtime/point.h"
#include "runtime/text_types.h"

#include <cstdint>
#include <vector>

class Canvas;
class Form;
class Properties;

// How a control follows its container's size on one axis.
enum AnchorMode : int {
    anchor_min_side = 0,  // keeps its distance to the left or top edge
    anchor_both_side = 1, // stretches with the container
    anchor_max_side = 2,  // keeps its distance to the right or bottom edge
    anchor_ratio = 3,     // scales its position and size with the container
};

class Control : public ControlListenerRelay {
public:
    // Reads the skin, then registers with the parent, which lays it out.
    Control(Container* parent, const String& name, int naming_mode);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // A control keeps on_focus_changed; its other notifications go on to
    // its parent container.
    void on_focus_changed() override;

    virtual ~Control();
    virtual void set_z_order(int z_order);
    virtual void set_wants_focus(bool wants_focus);
    virtual bool wants_focus() const;
    virtual bool on_form_activate();
    virtual void on_set_focus();
    virtual void on_kill_focus();
    virtual void on_visible_changed(bool now_visible);
    virtual bool get_gestures() const;
    virtual void on_enabled_changed(bool now_enabled);
    // Draws the focus picture over the control while it has the focus.
    virtual void paint(Canvas& canvas, Point clip_position, Point clip_size);
    virtual const Cursor& get_cursor() const;
    virtual bool hit_test(Point point) const;
    virtual void on_pointer_move(Point point);
    virtual void on_hover_leave(Control* next_hover);
    virtual void on_pointer_down(Point point, int flags);
    virtual void on_pointer_up(Point point, int flags);
    virtual void on_hold_down(Point point, int flags);
    virtual void on_hold_up(Point point, int flags);
    virtual void on_secondary_down(Point point, int flags);
    virtual void on_secondary_up(Point point, int flags);
    virtual void on_wheel(Point point, int steps);
    virtual bool on_char(const String& text);
    virtual bool on_key_down(int key, int flags);
    virtual bool on_key_up(int key, int flags);
    virtual void on_timer();
    virtual void dispatch_timer(int timer_id);
    virtual void set_rect(Point position, Point size);
    // The size the container's required_size counts with: the design size,
    // unless the control sizes itself.
    virtual Point get_size() const;
    virtual void refresh_skin();
    // The container the control hosts, if any.
    virtual Container* inner_container();

    // The control's skin properties, with a default each: by kind in naming
    // mode 1, by the parent's section and the id otherwise; the default in
    // naming mode 2 and without a skin.
    Colour get_color(const String& name, Colour default_value) const;
    String get_string(const String& name, const String& default_value) const;
    std::int32_t get_scaled_integer(const String& name, std::int32_t default_value) const;
    std::int32_t get_integer(const String& name, std::int32_t default_value) const;
    Point get_point(const String& name, Point default_value) const;
    Picture get_picture(const String& name, const Picture& default_value) const;
    Font get_font(const String& name, const Font& default_value) const;
    Cursor get_cursor(const String& name, Cursor default_value) const;
    String translate(const String& key, const String& default_value) const;
    String translate(const String& key) const;

    Form* get_form() const;
    Properties* get_properties() const;
    Container* parent() const { return parent_; }
    const String& id() const { return id_; }
    const String& kind() const { return kind_; }
    int naming_mode() const { return naming_mode_; }

    void set_focus();
    bool has_focus() const;
    void start_timer(double seconds);
    void stop_timer();
    int timer_id() const { return timer_id_; }
    // Repaints the control's rectangle at the next paint, when it shows.
    void invalidate();
    void set_design_rect(Point position, Point size);
    void reapply_rect();
    bool is_modifier_down(int which) const;
    // Watchers hear of the control's destruction; one that goes first
    // removes itself. Adding a watcher twice keeps one entry.
    void add_watcher(ControlWatcher* watcher);
    void remove_watcher(ControlWatcher* watcher);
    bool is_hovered() const;
    // Whether a tap-and-hold reaches the control as on_hold_down/on_hold_up;
    // the skin's "Gestures" overrides it at the next skin read.
    void set_gestures(bool gestures) { gestures_ = gestures; }
    int get_tab_order() const { return tab_order_; }
    int z_order() const { return z_order_; }

    void set_visible(bool visible);
    void set_enabled(bool enabled);
    // Effective: the control's own flag and its container's.
    bool is_visible() const;
    bool is_enabled() const;
    bool own_visible() const { return visible_; }
    bool own_enabled() const { return enabled_; }
    void on_container_visible_changed();
    void on_container_enabled_changed();

    Point position() const { return position_; }
    Point size() const { return size_; }
    Point design_position() const { return design_position_; }
    Point design_size() const { return design_size_; }
    int anchor_x() const { return anchor_x_; }
    int anchor_y() const { return anchor_y_; }
    const Picture& focus_picture() const { return focus_picture_; }

protected:
    ControlListener* relay_target() const override;
    // For a control whose container goes away before it: it leaves the
    // container now (focus, hover, capture and timer with it) and its
    // destructor no longer touches the container. Nothing but destruction
    // is left to such a control.
    void leave_parent();

private:
    friend class Container;

    void read_skin();
    // Only for a container that goes away before its controls.
    void forget_parent() { parent_ = nullptr; }

    int naming_mode_;
    Container* parent_;
    String id_;
    String kind_;
    Cursor cursor_;
    int z_order_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool wants_focus_ = true;
    int anchor_x_ = anchor_min_side;
    int anchor_y_ = anchor_min_side;
    Point position_;
    Point size_;
    Point design_position_;
    Point design_size_;
    Picture focus_picture_;
    int timer_id_ = 0;
    int tab_order_ = 0;
    bool gestures_ = false;
    std::vector<ControlWatcher*> watchers_;
};

// The control a skin section declares by kind ("Auto.Button",
// "Auto.Frame"), registered with the container, which owns it; null for a
// kind the library has no control for.
Control* create_auto_control(const String& kind, Container* container, const String& name, int naming_mode);
