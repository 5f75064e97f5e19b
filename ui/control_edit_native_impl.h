// The back-end of a smartphone: the platform's edit window, laid over the
// control inside its form's window, does all the editing. The window's
// changes come back through the form window's EN_CHANGE notification, and
// its keys go on to the control's container, so the form's key handling
// (Tab, the arrows that walk the controls) still works.
//
// UI thread only.
#pragma once

#include "ui/control_edit_impl.h"
#include "ui/window_hook.h"

#include "platform/base/handles.h"

class ControlEditNativeImpl : public ControlEditImpl, public WindowHook {
public:
    explicit ControlEditNativeImpl(ControlEdit& owner);
    // Destroys the edit window.
    ~ControlEditNativeImpl() override;

    void set_input_mode(const String& mode) override;
    void set_text(const String& text) override;
    bool take_focus() override;
    void set_selection(int anchor, int caret) override;
    void set_readonly(bool readonly) override;
    void show(bool visible) override;
    // Takes the focus with the whole text selected.
    void on_set_focus() override;
    void on_kill_focus() override;
    void set_rect(Point position, Point size) override;

    // The edit window's messages: focus changes are logged, keys go to the
    // control's container; the window handles every message itself too.
    LRESULT handle_message(UINT message, WPARAM wParam, LPARAM lParam, bool& pass_on) override;
    // The window's text changed: the control takes it over and tells.
    void on_en_change();

    // Null when the window could not be made, or is gone.
    HWND edit_window() const { return window(); }
    HWND form_window() const { return form_hook_.window(); }

private:
    // Watches the form's window for the edit window's change notices.
    class FormHook : public WindowHook {
    public:
        explicit FormHook(ControlEditNativeImpl& back_end) : back_end_(back_end) {}
        LRESULT handle_message(UINT message, WPARAM wParam, LPARAM lParam, bool& pass_on) override;

    private:
        ControlEditNativeImpl& back_end_;
    };

    void log_focus_change(const char* message, const char* other_name, HWND other, const char* towards) const;

    ControlEdit& owner_;
    FormHook form_hook_;
};
