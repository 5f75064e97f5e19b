/*
 * Offers buttons as soft-key menu entries through the form's provider list, and carries caption
 * and close actions to the form window. Showing or hiding a button adds its part to the list or
 * removes it. Enabled and check-state changes notify the list, and fill copies the button's
 * current id, text and state into a menu item.
 */
#include "ui/button_parts_smartphone.h"

#include "ui/control_button_base.h"
#include "ui/form.h"
#include "ui/menu_item.h"
#include "ui/menu_provider_list.h"

#include "runtime/log.h"
#include "runtime/text_operators.h"

#include "platform/user/messages.h"
#include "platform/user/windows.h"

namespace {

// The form's providers; none while the form is being destroyed, whose
// list may be gone before its controls.
MenuProviderList* providers_of(const ControlButtonBase* button)
{
    Form* form = button->get_form();
    return form != nullptr && Form::is_live(form) ? &form->menu_providers() : nullptr;
}

} // namespace

ControlButtonSoftKeySmartphone::ControlButtonSoftKeySmartphone(ControlButtonBase* button, const String& tag, bool drawn,
                                                               bool focusable)
    : ControlButtonImpl(button, drawn, focusable), tag_(tag)
{
    // A button visible from the start is listed here, without waiting for a visibility change.
    if (button->is_visible())
        list(true);
}

// The list is given a raw pointer to this part, so it must be taken out before the part goes.
ControlButtonSoftKeySmartphone::~ControlButtonSoftKeySmartphone() { list(false); }

void ControlButtonSoftKeySmartphone::list(bool listed)
{
    MenuProviderList* providers = providers_of(button());
    // Repeated calls with the same state stop here, so the part is neither added twice nor removed
    // twice. Without a live form, listed_ keeps its old value.
    if (providers == nullptr || listed == listed_)
        return;
    listed_ = listed;
    if (listed)
        providers->add(this);
    else
        providers->remove(this);
}

void ControlButtonSoftKeySmartphone::on_visible_changed(bool visible) { list(visible); }

void ControlButtonSoftKeySmartphone::on_enabled_changed(bool) { on_item_changed(); }

void ControlButtonSoftKeySmartphone::on_item_changed()
{
    if (MenuProviderList* providers = providers_of(button()))
        providers->changed();
}

void ControlButtonSoftKeySmartphone::fill(MenuItem& item)
{
    // This replaces the whole item, so the fields below have to be set after it.
    item = MenuItem(button()->id(), button()->text());
    item.enabled = button()->is_enabled();
    item.target = button();
}

// A fixed offset on the z-order: 3 gives 1000003, and soft keys keep their z-order relative to one
// another.
int ControlButtonSoftKeySmartphone::get_priority() { return button()->z_order() + 1000000; }

ControlButtonSoftKeyOnlySmartphone::ControlButtonSoftKeyOnlySmartphone(ControlButtonBase* button, const String& tag)
    : ControlButtonSoftKeySmartphone(button, tag, false, false)
{}

ControlButtonOkSmartphone::ControlButtonOkSmartphone(ControlButtonBase* button)
    : ControlButtonSoftKeySmartphone(button, u"#smartphone_ok#", false, false), done_button_(button)
{}

ControlButtonCloseSmartphone::ControlButtonCloseSmartphone(ControlButtonBase* button)
    : ControlButtonSoftKeySmartphone(button, String(), false, false)
{}

void ControlButtonCloseSmartphone::on_click(const ButtonClick&)
{
    get_log() << "ControlButtonCloseSmartphone WM_CLOSE sent\n";
    // Posting queues the close and returns without waiting for the window to handle it.
    PostMessageW(form_window_of(button()), WM_CLOSE, 0, 0);
}

ControlButtonCaptionSmartphone::ControlButtonCaptionSmartphone(ControlButtonBase* button)
    : ControlButtonImpl(button, false, false)
{
    on_text_changed();
}

void ControlButtonCaptionSmartphone::on_text_changed()
{
    HWND window = form_window_of(button());
    get_log() << "Setting gext of hwnd=" << static_cast<long>(reinterpret_cast<std::intptr_t>(window)) << " to {"
              << button()->text() << "\n";
    SetWindowTextW(window, button()->text().c_str());
    // Only a tray that is there hears of it: a null window would post the
    // message to this thread's own queue.
    if (HWND tray = FindWindowW(u"tray", u"tray"))
        PostMessageW(tray, WM_USER, 4, 0);
}

ControlButtonCheckSoftKeySmartphone::ControlButtonCheckSoftKeySmartphone(ControlButtonBase* button,
                                                                         std::function<bool()> is_checked)
    : ControlButtonSoftKeySmartphone(button, String(), false, false), is_checked_(std::move(is_checked))
{}

void ControlButtonCheckSoftKeySmartphone::fill(MenuItem& item)
{
    // The base must fill first: it assigns a fresh item, which would drop a check mark set
    // earlier.
    ControlButtonSoftKeySmartphone::fill(item);
    // An empty is_checked_ gives no mark; calling it would throw.
    item.check_mark = is_checked_ && is_checked_();
}

void ControlButtonCheckSoftKeySmartphone::on_state_changed() { on_item_changed(); }
