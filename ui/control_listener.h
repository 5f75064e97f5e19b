// The one event interface of the forms library. Controls raise their events
// through it, containers pass them on to their listener, and forms and
// controls are listeners themselves, so an event travels from a control up
// through its containers to the form's listener.
//
// The notifications do nothing and the queries answer 0 unless overridden.
// The slot order is part of the library's interface: keep it, the unnamed
// queries and notifications included.
#pragma once

#include "runtime/text_types.h"

#include <cstdint>

class Control;
class MenuItem;

// The argument word of a notification (a button's click record, a grid
// cell...): its meaning belongs to the raising control.
using ArgumentWord = std::intptr_t;

class ControlListener {
public:
    virtual void on_click(Control* sender, ArgumentWord argument);
    virtual int query_a(Control* sender, int value);
    virtual void on_cell_pressed(Control* sender, ArgumentWord argument);
    virtual int query_b(Control* sender, int value);
    virtual void on_cell_held(Control* sender, ArgumentWord argument);
    virtual int query_c(Control* sender, int value);
    virtual int query_d(Control* sender, int value);
    virtual int query_e(Control* sender, int value);
    virtual int query_f(Control* sender, int value);
    virtual void on_cell_edited(Control* sender, ArgumentWord argument);
    virtual int query_g(Control* sender, int value);
    virtual void on_notify(ArgumentWord first, ArgumentWord second);
    virtual void on_scroll(Control* sender);
    virtual void on_command(const String& command);
    virtual void on_track(Control* sender, double value);
    virtual void on_track_changed(Control* sender);
    virtual void on_text_changed(Control* sender);
    virtual void on_header_pressed(Control* sender, ArgumentWord argument);
    virtual void on_header_held(Control* sender, ArgumentWord argument);
    virtual void on_selection_changed(Control* sender, ArgumentWord argument);
    virtual void on_focus_changed();
    virtual void on_update_menu_item(MenuItem& item);
    virtual void on_notify_b(ArgumentWord first, ArgumentWord second);

protected:
    // Never deleted through this interface: its owners know what they hold.
    ~ControlListener() = default;
};
