// The skinned push button: four looks (normal, pressed, highlighted,
// disabled), a text inside insets with both alignments, and an "Action"
// kind that gives it a window part (a caption, a close or OK button, a
// soft key...). It is pressed by the stylus or the Enter key, or held down
// by program (latched), and clicks when it leaves the down state through a
// release on itself, an Enter release or the end of the latch; a click
// goes to the window part first, then out as `on_click`.
//
// A ControlButtonBase is used through a subclass that supplies the window
// part (ControlButton).
//
// UI thread only.
#pragma once

#include <memory>

#include "ui/button_action.h"
#include "ui/button_look.h"
#include "ui/control.h"

class ControlButtonImpl;

// What a click hands its listener as the argument word of `on_click` (a
// pointer to this record, valid during the call): the release's flags and
// where the button was clicked.
struct ButtonClick {
    int flags = 0;
    Point point;
};

class ControlButtonBase : public Control {
public:
    ControlButtonBase(Container* parent, const String& name, int naming_mode);
    ~ControlButtonBase() override;

    // The button's own id clicks it at its centre.
    void on_command(const String& command) override;
    // The own focus wish and the window part's.
    bool wants_focus() const override;
    // Forgets a held Enter.
    void on_kill_focus() override;
    void on_visible_changed(bool now_visible) override;
    void on_enabled_changed(bool now_enabled) override;
    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    // False where the window part is not drawn and on transparent pixels
    // of the look's picture, so a press there reaches the control below.
    bool hit_test(Point point) const override;
    void on_pointer_move(Point point) override;
    void on_pointer_down(Point point, int flags) override;
    void on_pointer_up(Point point, int flags) override;
    bool on_key_down(int key, int flags) override;
    bool on_key_up(int key, int flags) override;
    Point get_size() const override;
    void refresh_skin() override;

    // Nothing when equal; the window part hears of a new text.
    virtual void set_text(const String& text);
    virtual void on_button_click(const ButtonClick& click);
    virtual int query_kind() const;
    virtual const ButtonLook* get_looks() const;

    void read_looks(const String& prefix);
    void click_at_centre();
    void set_latched(bool latched);
    bool is_down() const { return pressed_ || key_pressed_ || latched_; }
    const String& text() const { return text_; }
    int action_kind() const { return action_kind_; }
    ControlButtonImpl* window_part() const { return window_part_.get(); }
    // The look in force: disabled, pressed, highlighted (hovered) or normal.
    int look_in_force() const;
    // The Enter key.
    static constexpr int action_key = 9;

protected:
    void read_button_skin();
    // Whether the window part lets the button be painted and hit.
    bool is_drawn() const;

    std::unique_ptr<ControlButtonImpl> window_part_;

private:
    Point border_min_;
    Point border_max_;
    int action_kind_ = action_nothing;
    ButtonLook looks_[button_look_count];
    int h_alignment_ = 1;
    int v_alignment_ = 1;
    bool pressed_ = false;
    bool key_pressed_ = false;
    bool latched_ = false;
    String text_;
};
