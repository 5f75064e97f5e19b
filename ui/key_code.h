// The library's key codes, independent of the platform's virtual keys.
// Shift, Ctrl and Alt (1, 2, 3) also name the modifiers that
// `Form::is_modifier_down` asks about.
#pragma once

enum KeyCode : int {
    key_none = 0, // any key not listed
    key_shift = 1,
    key_ctrl = 2,
    key_alt = 3,
    key_left = 4,
    key_right = 5,
    key_up = 6,
    key_down = 7,
    key_escape = 8,
    key_enter = 9,
    key_space = 10,
    key_backspace = 11,
    key_delete = 12,
    key_insert = 13,
    key_home = 14,
    key_end = 15,
    key_page_down = 16,
    key_page_up = 17,
    key_tab = 18,
    key_apps = 19,
    key_a = 20, // to key_z = 45, in alphabetical order
    key_z = 45,
    key_0 = 46, // to key_9 = 55
    key_9 = 55,
};

// The key code of a platform virtual key; key_none for keys the library
// does not know.
KeyCode translate_virtual_key(unsigned virtual_key);
