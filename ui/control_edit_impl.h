// What the platform does for an edit control. A self-drawn back-end leaves
// the editing to the control itself (it keeps the caret, the selection and
// the scroll offset, draws them and takes the stylus and the keys); any
// other back-end is a native edit window over the control that does all of
// it, and the control only keeps the window placed, shown and filled.
//
// The control owns its back-end and makes a new one at every skin read.
//
// UI thread only.
#pragma once

#include "runtime/point.h"
#include "runtime/text_types.h"

#include <memory>

class ControlEdit;

class ControlEditImpl {
public:
    explicit ControlEditImpl(bool self_drawn) : self_drawn_(self_drawn) {}
    ControlEditImpl(const ControlEditImpl&) = delete;
    ControlEditImpl& operator=(const ControlEditImpl&) = delete;

    virtual ~ControlEditImpl() = default;
    virtual void set_input_mode(const String& mode) = 0;
    virtual void set_text(const String& text) = 0;
    // Whether the back-end took the form's focus for itself.
    virtual bool take_focus() = 0;
    virtual void set_selection(int anchor, int caret) = 0;
    virtual void set_readonly(bool readonly) = 0;
    virtual void show(bool visible) = 0;
    virtual void on_set_focus() = 0;
    virtual void on_kill_focus() = 0;
    virtual void set_rect(Point position, Point size) = 0;

    bool self_drawn() const { return self_drawn_; }

private:
    bool self_drawn_;
};

// A native edit window on a smartphone, the control's own editing
// elsewhere; none when there is no memory for it.
std::unique_ptr<ControlEditImpl> create_edit_impl(ControlEdit& edit);
