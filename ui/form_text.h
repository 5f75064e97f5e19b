// A small message form: a caption button "btnCaption", a text frame
// "frmText" and whatever buttons its skin form declares. Any control but
// the caption that is clicked closes it and leaves its id as the result,
// to be read after do_modal returns.
//
// UI thread only.
#pragma once

#include "ui/control_button.h"
#include "ui/control_frame.h"
#include "ui/control_menu_main.h"
#include "ui/form.h"

class Properties;

class FormText : public Form {
public:
    FormText(Form* parent, Properties* properties, const String& caption, const String& text, const String& form_name);
    ~FormText() override;

    void on_click(Control* sender, ArgumentWord argument) override;

    // The id of the control that closed the form; empty until then.
    const String& result() const { return result_; }

private:
    ControlMenuMainImpl menu_main_;
    ControlButton caption_;
    ControlFrame text_;
    String result_;
};
