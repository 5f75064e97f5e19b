// Which window part a button gets: by its action kind, the platform (the
// handheld with a touch screen or the smartphone) and the menu bar's mode.
#include "ui/button_parts_smartphone.h"
#include "ui/control_button_base.h"
#include "ui/menu_bar_mode.h"

#include "skin/platform_kind.h"

namespace {

std::unique_ptr<ControlButtonImpl> generic(ControlButtonBase* button, bool drawn, bool focusable)
{
    return std::make_unique<ControlButtonImpl>(button, drawn, focusable);
}

// The menu bar's mode matters only for OK, Cancel and Yes; the other kinds get the same part
// either way. Yes, for example, becomes a soft key with soft buttons and a plain drawn, focusable
// button without them.
std::unique_ptr<ControlButtonImpl> pocket_part(ControlButtonBase* button, bool soft_buttons)
{
    switch (button->action_kind()) {
    case action_caption: return std::make_unique<ControlButtonImplCaptionPocket>(button);
    // The frame's pieces share one plain part that is neither drawn nor focusable.
    case action_border_left:
    case action_border_right:
    case action_border_bottom:
    case action_border_top:
    case action_corner_bottom_left:
    case action_corner_bottom_right:
    case action_corner_top_left:
    case action_corner_top_right: return generic(button, false, false);
    case action_button_close: return std::make_unique<ControlButtonImplClosePocket>(button);
    case action_button_ok:
        if (soft_buttons)
            return std::make_unique<ControlButtonOkSmartphone>(button);
        return std::make_unique<ControlButtonImplOkPocket>(button);
    case action_button_cancel:
        if (soft_buttons)
            return std::make_unique<ControlButtonSoftKeySmartphone>(button, u"#smartphone_menu#", true, true);
        return generic(button, true, true);
    case action_button_yes:
        if (soft_buttons)
            return std::make_unique<ControlButtonSoftKeySmartphone>(button, u"#smartphone_ok#", true, true);
        return generic(button, true, true);
    default: return generic(button, true, true); // NOTHING, MINIMIZE, MAXIMIZE, SYSMENU, NO_MENU
    }
}

// Does not depend on the menu bar's mode: OK, Yes and Cancel are soft keys here in either case.
std::unique_ptr<ControlButtonImpl> smartphone_part(ControlButtonBase* button)
{
    switch (button->action_kind()) {
    case action_nothing:
        // The qualified call runs Control's own wants_focus without virtual dispatch, so an
        // override in the button's class is not consulted. If either condition fails, the button
        // is drawn but takes no focus.
        if (button->naming_mode() == 0 && button->Control::wants_focus())
            return std::make_unique<ControlButtonSoftKeyOnlySmartphone>(button, String());
        return generic(button, true, false);
    case action_caption: return std::make_unique<ControlButtonCaptionSmartphone>(button);
    case action_button_close: return std::make_unique<ControlButtonCloseSmartphone>(button);
    case action_button_ok:
    case action_button_yes: return std::make_unique<ControlButtonSoftKeyOnlySmartphone>(button, u"#smartphone_ok#");
    case action_button_cancel:
        return std::make_unique<ControlButtonSoftKeyOnlySmartphone>(button, u"#smartphone_menu#");
    case action_button_sysmenu:
    case action_button_no_menu: return generic(button, true, true);
    // The default is the reverse of the handheld's: an action kind not listed here is neither
    // drawn nor focusable, while pocket_part would draw it and let it take the focus.
    default: return generic(button, false, false); // the borders, corners, MINIMIZE and MAXIMIZE
    }
}

} // namespace

std::unique_ptr<ControlButtonImpl> create_button_impl(ControlButtonBase* button)
{
    // The platform is tested first, so the menu bar's mode is asked for only on a handheld.
    if (is_smartphone())
        return smartphone_part(button);
    return pocket_part(button, menu_bar_uses_soft_buttons());
}
