// Told when a control it watches is destroyed, so that whoever keeps a
// pointer to a control it does not own can let go of it in time.
#pragma once

class Control;

class ControlWatcher {
public:
    // Called from the control's destructor: the control is no longer whole,
    // so the pointer is only to be compared, never used.
    virtual void on_control_destroyed(Control* control) = 0;

protected:
    ~ControlWatcher() = default;
};
