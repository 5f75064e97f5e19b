/*
 * Turns a platform virtual key into a library key code: letters and digits by their offset in a
 * run, other keys by a switch, and the rest to key_none.
 */
#include "ui/key_code.h"

KeyCode translate_virtual_key(unsigned virtual_key)
{
    // Needs both sides to run in alphabetical order: 'C' is 2 past 'A' and becomes 22.
    if (virtual_key >= 'A' && virtual_key <= 'Z')
        return static_cast<KeyCode>(key_a + (virtual_key - 'A'));
    if (virtual_key >= '0' && virtual_key <= '9')
        return static_cast<KeyCode>(key_0 + (virtual_key - '0'));
    switch (virtual_key) {
    case 16: return key_shift;
    case 17: return key_ctrl;
    case 18: return key_alt;
    case 37: return key_left;
    case 39: return key_right;
    case 38: return key_up;
    case 40: return key_down;
    case 27: return key_escape;
    case 13: return key_enter;
    case 32: return key_space;
    case 8: return key_backspace;
    case 46: return key_delete;
    case 45: return key_insert;
    case 36: return key_home;
    case 35: return key_end;
    case 34: return key_page_down;
    case 33: return key_page_up;
    case 9: return key_tab;
    case 93: return key_apps;
    default: return key_none;
    }
}
