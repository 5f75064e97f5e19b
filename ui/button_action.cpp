/*
 * Maps action names to codes by a linear search of one table.
 */
#include "ui/button_action.h"

int button_action_from(const String& text)
{
    // Each position is the returned code, so the order must match ButtonAction: "BUTTON_OK" at
    // index 14 gives action_button_ok.
    static const char16_t* const names[] = {
        u"NOTHING",         u"CAPTION",          u"BORDER_LEFT",        u"BORDER_RIGHT",
        u"BORDER_BOTTOM",   u"BORDER_TOP",       u"CORNER_BOTTOM_LEFT", u"CORNER_BOTTOM_RIGHT",
        u"CORNER_TOP_LEFT", u"CORNER_TOP_RIGHT", u"BUTTON_CLOSE",       u"BUTTON_MINIMIZE",
        u"BUTTON_MAXIMIZE", u"BUTTON_SYSMENU",   u"BUTTON_OK",          u"BUTTON_CANCEL",
        u"BUTTON_YES",      u"BUTTON_NO_MENU",
    };
    for (int kind = 0; kind < static_cast<int>(sizeof(names) / sizeof(names[0])); ++kind) {
        if (text == names[kind])
            return kind;
    }
    return -1;
}
