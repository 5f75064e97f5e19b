// The back-end of a handheld with a stylus: it does nothing, and tells the
// control to edit and draw by itself.
#pragma once

#include "ui/control_edit_impl.h"

class ControlEditNullImpl : public ControlEditImpl {
public:
    ControlEditNullImpl() : ControlEditImpl(true) {}
    ~ControlEditNullImpl() override;

    void set_input_mode(const String& mode) override;
    void set_text(const String& text) override;
    bool take_focus() override;
    void set_selection(int anchor, int caret) override;
    void set_readonly(bool readonly) override;
    void show(bool visible) override;
    void on_set_focus() override;
    void on_kill_focus() override;
    void set_rect(Point position, Point size) override;
};
