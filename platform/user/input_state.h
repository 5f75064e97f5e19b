// The key states the input backends update (internal).
#pragma once

#include "platform/base/types.h"

namespace platform::user {

// Records a key going down or up (the generic Shift, Ctrl and Alt keys
// follow their left and right keys).
void set_key_state(UINT virtualKey, bool down);
bool key_is_down(UINT virtualKey);
// Forgets every key and button state.
void reset_key_states();

// The character a key gives with the current Shift state, as the
// handheld's US keyboard layout gives it; 0 for keys that give none.
WCHAR character_of_key(UINT virtualKey);

} // namespace platform::user
