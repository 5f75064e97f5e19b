// What part of its form's window frame a button stands for: the skin's
// "Action" names, compared exactly.
#pragma once

#include "runtime/text_types.h"

enum ButtonAction : int {
    action_nothing = 0,
    action_caption = 1,
    action_border_left = 2,
    action_border_right = 3,
    action_border_bottom = 4,
    action_border_top = 5,
    action_corner_bottom_left = 6,
    action_corner_bottom_right = 7,
    action_corner_top_left = 8,
    action_corner_top_right = 9,
    action_button_close = 10,
    action_button_minimize = 11,
    action_button_maximize = 12,
    action_button_sysmenu = 13,
    action_button_ok = 14,
    action_button_cancel = 15,
    action_button_yes = 16,
    action_button_no_menu = 17,
};

// The kind the text names, or -1 for a text that names none.
int button_action_from(const String& text);
