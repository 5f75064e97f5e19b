/*
 * Creates the button or frame a kind string names as a raw new object, and gives null otherwise.
 */
#include "ui/control_button.h"
#include "ui/control_frame.h"

Control* create_auto_control(const String& kind, Container* container, const String& name, int naming_mode)
{
    if (kind == u"Auto.Button")
        return new ControlButton(container, name, naming_mode);
    if (kind == u"Auto.Frame")
        return new ControlFrame(container, name, naming_mode);
    return nullptr;
}
