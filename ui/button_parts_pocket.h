// The window parts of the handheld with a touch screen: the caption
// written into the form window's title, the close button, and the OK
// button that stands behind the title bar's Done button.
#pragma once

#include "ui/control_button_impl.h"
#include "ui/window_hook.h"

#include "platform/base/handles.h"

// The form window of the button's form.
HWND form_window_of(const ControlButtonBase* button);

class ControlButtonImplCaptionPocket : public ControlButtonImpl {
public:
    explicit ControlButtonImplCaptionPocket(ControlButtonBase* button);
    void on_text_changed() override;
};

class ControlButtonImplClosePocket : public ControlButtonImpl {
public:
    explicit ControlButtonImplClosePocket(ControlButtonBase* button);
    // Asks the form to close, as the title bar's close box would.
    void on_click(const ButtonClick& click) override;
};

// Shows the Done button while it lives; the Done button's IDOK clicks the
// button.
class DoneButtonHook : public WindowHook {
public:
    explicit DoneButtonHook(ControlButtonBase* button);
    ~DoneButtonHook() override;
    LRESULT handle_message(UINT message, WPARAM wParam, LPARAM lParam, bool& pass_on) override;

private:
    ControlButtonBase* button_;
    HWND form_window_;
};

class ControlButtonImplOkPocket : public ControlButtonImpl {
public:
    explicit ControlButtonImplOkPocket(ControlButtonBase* button);

private:
    DoneButtonHook done_button_;
};
