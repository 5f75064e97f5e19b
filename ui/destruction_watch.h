// Tells whether a control is still there after code that may destroy it
// has run: a handler of one of its notifications, or a popup menu that
// runs the form's messages while it is open.
//
// UI thread only.
#pragma once

#include "ui/control.h"
#include "ui/control_watcher.h"

class DestructionWatch final : public ControlWatcher {
public:
    explicit DestructionWatch(Control& control) : control_(&control) { control.add_watcher(this); }
    ~DestructionWatch()
    {
        if (control_ != nullptr)
            control_->remove_watcher(this);
    }
    DestructionWatch(const DestructionWatch&) = delete;
    DestructionWatch& operator=(const DestructionWatch&) = delete;

    bool destroyed() const { return control_ == nullptr; }
    void on_control_destroyed(Control*) override { control_ = nullptr; }

private:
    Control* control_;
};
