// The concrete skinned button, made for the skin's "Auto.Button" entries:
// its window part follows its "Action" kind, and a skin refresh that
// changes the kind replaces the part at once.
#pragma once

#include "ui/control_button_base.h"

class ControlButton : public ControlButtonBase {
public:
    ControlButton(Container* parent, const String& name, int naming_mode);
    ~ControlButton() override;

    void refresh_skin() override;
};
