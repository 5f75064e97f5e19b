// A listener that passes every notification on to another listener: a
// container to its own listener, a control to its parent. Where nothing
// listens the notification is dropped.
#pragma once

#include "ui/control_listener.h"

class ControlListenerRelay : public ControlListener {
public:
    void on_click(Control* sender, ArgumentWord argument) override;
    void on_cell_pressed(Control* sender, ArgumentWord argument) override;
    void on_cell_held(Control* sender, ArgumentWord argument) override;
    void on_cell_edited(Control* sender, ArgumentWord argument) override;
    void on_notify(ArgumentWord first, ArgumentWord second) override;
    void on_scroll(Control* sender) override;
    void on_command(const String& command) override;
    void on_track(Control* sender, double value) override;
    void on_track_changed(Control* sender) override;
    void on_text_changed(Control* sender) override;
    void on_header_pressed(Control* sender, ArgumentWord argument) override;
    void on_header_held(Control* sender, ArgumentWord argument) override;
    void on_selection_changed(Control* sender, ArgumentWord argument) override;
    void on_focus_changed() override;
    void on_update_menu_item(MenuItem& item) override;
    void on_notify_b(ArgumentWord first, ArgumentWord second) override;

protected:
    // Where the notifications go now; none drops them.
    virtual ControlListener* relay_target() const = 0;
};
