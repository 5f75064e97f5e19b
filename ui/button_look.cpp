/*
 * Builds a look property by property, so a name giving just a font keeps the default picture and
 * colour.
 */
#include "ui/button_look.h"

#include "ui/control.h"

ButtonLook read_button_look(const Control& control, const String& name, const ButtonLook& default_look)
{
    ButtonLook look;
    look.picture = control.get_picture(name, default_look.picture);
    look.font = control.get_font(name, default_look.font);
    look.colour = control.get_color(name, default_look.colour);
    return look;
}
