#include "ui/control_button.h"

#include "ui/control_button_impl.h"

ControlButton::ControlButton(Container* parent, const String& name, int naming_mode)
    : ControlButtonBase(parent, name, naming_mode)
{
    window_part_ = create_button_impl(this);
}

ControlButton::~ControlButton()
{
    // The part may reach back into the button (its form, its provider
    // list) while it goes, so it goes while the button is whole.
    window_part_.reset();
}

void ControlButton::refresh_skin()
{
    Control::refresh_skin();
    read_button_skin();
    window_part_.reset();
    window_part_ = create_button_impl(this);
}
