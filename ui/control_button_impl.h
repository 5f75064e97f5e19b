// A button's window part: what the button stands for in its form's window
// frame (the caption, a border, a close or OK button, a soft key). The
// part says whether the button is drawn and may take the focus, and hears
// of the button's text, visibility, state and clicks. The generic part
// does nothing; `create_button_impl` picks the part for the button's
// "Action" kind and the platform.
//
// UI thread only.
#pragma once

#include <memory>

#include "runtime/point.h"

class ControlButtonBase;
struct ButtonClick;

class ControlButtonImpl {
public:
    ControlButtonImpl(ControlButtonBase* button, bool drawn, bool focusable)
        : button_(button), drawn_(drawn), focusable_(focusable)
    {}
    ControlButtonImpl(const ControlButtonImpl&) = delete;
    ControlButtonImpl& operator=(const ControlButtonImpl&) = delete;

    virtual ~ControlButtonImpl() = default;
    virtual void on_text_changed() {}
    virtual void on_visible_changed(bool) {}
    virtual void on_enabled_changed(bool) {}
    virtual void on_state_changed() {}
    // Before the button's `on_click` event goes out.
    virtual void on_click(const ButtonClick&) {}
    virtual void on_pointer_down(Point, int) {}
    virtual void on_pointer_move(Point) {}
    virtual void on_pointer_up(Point, int) {}
    virtual void on_reserved() {}

    ControlButtonBase* button() const { return button_; }
    bool drawn() const { return drawn_; }
    bool focusable() const { return focusable_; }

private:
    ControlButtonBase* button_;
    bool drawn_;
    bool focusable_;
};

// The part for the button's action kind, on this platform and menu-bar
// mode. Never null: a kind without a part of its own gets the generic one.
std::unique_ptr<ControlButtonImpl> create_button_impl(ControlButtonBase* button);
