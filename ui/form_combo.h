// A drop-down form: a tool window that holds the stylus capture, and closes
// when the capture goes elsewhere or the stylus goes down outside it.
#pragma once

#include "ui/form.h"

class FormCombo : public Form {
public:
    // At `point` of the parent's client area, `size` large.
    FormCombo(Form* parent, Properties* properties, const String& name, ControlListener* listener, Point point,
              Point size);
    ~FormCombo() override;
    bool can_close() override;
};
