// A control that shows another skin form inside its rectangle: its panel
// container is built from the form that the control's "FormTemplate"
// property names, holds that form's skin children, and gets the painting,
// input, focus, visibility, timers and layout the control gets. The panel's
// notifications reach the template first and, unless a subclass takes
// them, go on to the template's own container.
//
// Page sets, the slider, the scroll bar and the grid are built on it.
//
// UI thread only.
#pragma once

#include "ui/container.h"
#include "ui/control.h"

#include "skin/picture.h"

#include "runtime/point.h"
#include "runtime/text_types.h"

class Canvas;
class Properties;

class ControlFormTemplate : public Control {
public:
    // The panel reads the skin through `properties`, or the parent's when
    // null.
    ControlFormTemplate(Container* parent, const String& name, int naming_mode, Properties* properties = nullptr);
    ~ControlFormTemplate() override;

    // A focus change inside the panel focuses the template in its own
    // container.
    void on_focus_changed() override;

    bool on_form_activate() override;
    void on_set_focus() override;
    void on_kill_focus() override;
    void on_visible_changed(bool now_visible) override;
    bool get_gestures() const override;
    void on_enabled_changed(bool now_enabled) override;
    // The background, the panel's controls, then the focus picture.
    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    // A panel control under the point, or an opaque background.
    bool hit_test(Point point) const override;
    void on_pointer_move(Point point) override;
    void on_hover_leave(Control* next_hover) override;
    void on_pointer_down(Point point, int flags) override;
    void on_pointer_up(Point point, int flags) override;
    void on_hold_down(Point point, int flags) override;
    void on_hold_up(Point point, int flags) override;
    void on_secondary_down(Point point, int flags) override;
    void on_secondary_up(Point point, int flags) override;
    void on_wheel(Point point, int steps) override;
    bool on_char(const String& text) override;
    bool on_key_down(int key, int flags) override;
    bool on_key_up(int key, int flags) override;
    void dispatch_timer(int timer_id) override;
    // The control's rectangle, then the panel's, whose controls follow
    // their anchors.
    void set_rect(Point position, Point size) override;
    // Large enough for the control's design size and the panel's content.
    Point get_size() const override;
    void refresh_skin() override;
    Container* inner_container() override;

    Container& get_panel_container() { return panel_; }
    const Container& get_panel_container() const { return panel_; }
    const String& template_name() const { return template_name_; }
    const Picture& background() const { return background_; }

    // The control's rectangle and the panel's area, without laying the
    // panel's controls out: for subclasses that place their parts
    // themselves.
    void place_panel(Point position, Point size);

private:
    void read_skin();

    String template_name_;
    Container panel_;
    Picture background_;
    // The point of the last hit test: the container asks for gestures
    // right after it found the control under the press.
    mutable Point last_hit_point_;
};
