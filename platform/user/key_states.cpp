// Key states and the characters keys give.
#include <array>
#include <atomic>

#include "platform/user/input.h"
#include "platform/user/input_state.h"

namespace platform::user {

namespace {

// Both arrays are indexed by the low byte of the virtual key. The elements are atomic, so single
// keys can be read without a lock, but a change to down and toggled together is not one step.
struct KeyStates {
    std::array<std::atomic<bool>, 256> down{};
    std::array<std::atomic<bool>, 256> toggled{};
};

KeyStates& key_states()
{
    static KeyStates* states = new KeyStates; // never destroyed
    return *states;
}

// Shift, Ctrl and Alt count as down when the generic key or either side's key is down.
// set_key_state records just the code it is given, so the sides are folded together here, on
// reading.
bool generic_down(UINT key)
{
    KeyStates& states = key_states();
    switch (key) {
    case VK_SHIFT: return states.down[VK_SHIFT] || states.down[VK_LSHIFT] || states.down[VK_RSHIFT];
    case VK_CONTROL: return states.down[VK_CONTROL] || states.down[VK_LCONTROL] || states.down[VK_RCONTROL];
    case VK_MENU: return states.down[VK_MENU] || states.down[VK_LMENU] || states.down[VK_RMENU];
    default: return states.down[key & 0xff];
    }
}

} // namespace

void set_key_state(UINT virtualKey, bool down)
{
    KeyStates& states = key_states();
    const UINT key = virtualKey & 0xff;
    // Flips only on the change from up to down, so it has to look at the old state before the
    // store below. Down, repeated down, up, down leaves toggled at true, true, true, false.
    if (down && !states.down[key])
        states.toggled[key] = !states.toggled[key];
    states.down[key] = down;
}

bool key_is_down(UINT virtualKey) { return generic_down(virtualKey); }

void reset_key_states()
{
    KeyStates& states = key_states();
    for (std::size_t key = 0; key < states.down.size(); ++key) {
        states.down[key] = false;
        states.toggled[key] = false;
    }
}

WCHAR character_of_key(UINT key)
{
    const bool shift = key_is_down(VK_SHIFT);
    // Tested ahead of the plain letters, so Ctrl wins over Shift: Ctrl+A gives 1, Ctrl+Z gives 26.
    if (key_is_down(VK_CONTROL) && key >= 'A' && key <= 'Z')
        return static_cast<WCHAR>(key - 'A' + 1); // control characters
    if (key >= 'A' && key <= 'Z')
        return static_cast<WCHAR>(shift ? key : key - 'A' + 'a');
    if (key >= '0' && key <= '9') {
        // Indexed by the digit's value: Shift+0 gives ')' and Shift+1 gives '!'.
        static constexpr char16_t shifted[] = u")!@#$%^&*(";
        return shift ? shifted[key - '0'] : static_cast<WCHAR>(key);
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        return static_cast<WCHAR>(u'0' + (key - VK_NUMPAD0));
    switch (key) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 8;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    case VK_OEM_1: return shift ? u':' : u';';
    case VK_OEM_PLUS: return shift ? u'+' : u'=';
    case VK_OEM_COMMA: return shift ? u'<' : u',';
    case VK_OEM_MINUS: return shift ? u'_' : u'-';
    case VK_OEM_PERIOD: return shift ? u'>' : u'.';
    case VK_OEM_2: return shift ? u'?' : u'/';
    case VK_OEM_3: return shift ? u'~' : u'`';
    case VK_OEM_4: return shift ? u'{' : u'[';
    case VK_OEM_5: return shift ? u'|' : u'\\';
    case VK_OEM_6: return shift ? u'}' : u']';
    case VK_OEM_7: return shift ? u'"' : u'\'';
    default: return 0;
    }
}

} // namespace platform::user

using namespace platform::user;

SHORT GetKeyState(int virtualKey)
{
    const UINT key = static_cast<UINT>(virtualKey) & 0xff;
    // 0x8000 is the sign bit, so a held key gives a negative value; held and toggled together give
    // 0x8001.
    SHORT state = key_is_down(key) ? static_cast<SHORT>(0x8000) : 0;
    if (key_states().toggled[key])
        state |= 1;
    return state;
}

SHORT GetAsyncKeyState(int virtualKey)
{
    // Reads the same table as GetKeyState but leaves the toggle bit out.
    return key_is_down(static_cast<UINT>(virtualKey) & 0xff) ? static_cast<SHORT>(0x8000) : 0;
}
