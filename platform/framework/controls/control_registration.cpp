// Registers the standard control classes (again after a windowing reset).
#include "platform/framework/controls/control_classes.h"
#include "platform/framework/controls/control_messages.h"
#include "platform/user/windows.h"

namespace platform::framework::controls {

namespace {

// Ties class names to window procedures and registers those the windowing does not know yet. The
// check asks the windowing itself and keeps no flag, so a repeated call fills in whatever a reset
// removed.
struct ControlClass {
    LPCWSTR name;
    WNDPROC procedure;
    // Extra class styles; the list box needs CS_DBLCLKS to receive double-click messages.
    UINT style;
};

} // namespace

void register_control_classes()
{
    static const ControlClass classes[] = {
        {WC_STATIC, &static_procedure, 0},      {WC_BUTTON, &button_procedure, 0},
        {WC_EDIT, &edit_procedure, 0},          {WC_LISTBOX, &list_box_procedure, CS_DBLCLKS},
        {WC_COMBOBOX, &combo_box_procedure, 0}, {UPDOWN_CLASS, &up_down_procedure, 0},
    };
    for (const ControlClass& control : classes) {
        WNDCLASSW existing{};
        if (GetClassInfoW(nullptr, control.name, &existing))
            continue;
        WNDCLASSW info{};
        // CS_GLOBALCLASS lets other modules of the process create these controls too.
        info.style = control.style | CS_GLOBALCLASS;
        info.lpfnWndProc = control.procedure;
        info.lpszClassName = control.name;
        RegisterClassW(&info);
    }
}

} // namespace platform::framework::controls
