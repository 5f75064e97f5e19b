/*
 * Runs a form's menu bar as a system menu bar window whose buttons are rebuilt on demand.
 * invalidate() and show() mark the bar dirty, and update() then creates the window if needed,
 * empties it and inserts one button per provider, or two in soft-button mode. A button's command
 * id is its index in command_ids_ and targets_, so on_command() is a plain lookup. Popups start
 * empty; on_init_popup() fills them as they open, after cutting both tables back to the buttons'
 * entries.
 */
#include "ui/menu_manager_pocket.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/menu_bar_ids.h"
#include "ui/menu_item.h"
#include "ui/menu_provider.h"
#include "ui/menu_provider_list.h"
#include "ui/popup_menus.h"

#include "skin/application.h"
#include "skin/screen_dc.h"

#include "runtime/log.h"
#include "runtime/text_operators.h"

#include "platform/framework/resource_loaders.h"
#include "platform/gdi/gdi.h"
#include "platform/user/menu.h"
#include "platform/user/painting.h"
#include "platform/user/windows.h"

namespace {

// The tables are padded up to this index, so an id serves as an index without subtraction: the
// first button is 100, the second 101.
constexpr int first_command_id = 100;
constexpr DWORD bar_info_size = 36; // the record as the handheld lays it out
constexpr int soft_key_ids[2] = {40000, 40001};
constexpr BYTE soft_key_state = 0x10;
constexpr DWORD soft_key_mask = TBIF_TEXT | TBIF_STATE | TBIF_COMMAND;
constexpr int images_16 = 115;
constexpr int images_32 = 125;
const String fake_id = u"#FakeId#";

HINSTANCE module_instance()
{
    Application* application = Application::instance();
    return application != nullptr ? application->hinstance() : nullptr;
}

HWND form_window(Form& form) { return form.window() != nullptr ? form.window()->window() : nullptr; }

String without_mnemonics(const String& text)
{
    String caption = text;
    // Drops every '&', doubled ones included: "&File" becomes "File".
    caption.erase(std::remove(caption.begin(), caption.end(), u'&'), caption.end());
    return caption;
}

} // namespace

MenuManagerImplPocket::MenuManagerImplPocket(bool soft_buttons) : soft_buttons_(soft_buttons) {}

MenuManagerImplPocket::~MenuManagerImplPocket()
{
    // The bar goes before the popups because its buttons carry their handles, and the id goes back
    // to the pool only after the bar made from it is gone.
    if (bar_info_.hwndMB != nullptr)
        DestroyWindow(bar_info_.hwndMB);
    release_button_popups();
    // Zero means that no id was ever taken.
    if (bar_info_.nToolBarId != 0) {
        give_back_menu_bar_id(soft_buttons_, static_cast<int>(bar_info_.nToolBarId));
        get_log() << "~MenuManagerImplPocket() returning id" << static_cast<int>(bar_info_.nToolBarId) << "\n";
    }
}

void MenuManagerImplPocket::build(Form& form)
{
    HWND window = form_window(form);
    // A live bar is kept and only its buttons change. A handle whose window has been destroyed
    // does not count, so a new bar is made for it; a hidden form gets none.
    if ((bar_info_.hwndMB != nullptr && IsWindow(bar_info_.hwndMB)) || !IsWindowVisible(window))
        return;
    bar_info_.cbSize = bar_info_size;
    bar_info_.hwndParent = window;
    bar_info_.dwFlags = 0;
    if (bar_info_.nToolBarId == 0) // one id from the first build to the end
        bar_info_.nToolBarId = static_cast<UINT>(take_menu_bar_id(soft_buttons_));
    bar_info_.hInstRes = module_instance();
    bar_info_.nBmpId = 0;
    bar_info_.cBmpImages = 0;
    get_log() << "MenuManagerImplPocket::build() creating " << static_cast<int>(bar_info_.nToolBarId) << "\n";
    if (!SHCreateMenuBar(&bar_info_)) {
        get_log() << "ERROR: SHCreateMenuBar failed\n";
        // update() tests this handle and stops when no bar could be made.
        bar_info_.hwndMB = nullptr;
    }
    if (soft_buttons_) {
        get_log() << "MenuManagerImplPocket::build() creating softbuttons\n";
        for (int id : soft_key_ids) {
            WCHAR empty[1] = {0};
            TBBUTTONINFOW info{};
            info.cbSize = 32;
            info.dwMask = soft_key_mask;
            info.idCommand = id;
            info.fsState = soft_key_state;
            info.pszText = empty;
            SendMessageW(bar_info_.hwndMB, TB_SETBUTTONINFO, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
        }
        return;
    }
    get_log() << "MenuManagerImplPocket::build() loading bitmaps\n";
    load_images();
}

void MenuManagerImplPocket::load_images()
{
    HINSTANCE instance = module_instance();
    const ScreenDC screen;
    int resource = images_16;
    int size = 16;
    HBITMAP images = nullptr;
    // Only a screen of exactly 192 dots per inch tries the larger images. Resource and size change
    // after the load succeeds, so a failed load falls back to the 16-pixel set with all three
    // values still matching.
    if (GetDeviceCaps(screen.get(), LOGPIXELSX) == 192) {
        images = LoadBitmapW(instance, MAKEINTRESOURCE(images_32));
        if (images != nullptr) {
            resource = images_32;
            size = 32;
        }
    }
    if (images == nullptr) {
        images = LoadBitmapW(instance, MAKEINTRESOURCE(images_16));
        if (images == nullptr)
            get_log() << "ERROR: LoadBitmap failed\n";
    }
    BITMAP info{};
    if (images != nullptr && GetObjectW(images, sizeof(info), &info) != 0) {
        // The images lie side by side, so a bitmap 160 pixels wide holds 10 of size 16. The loaded
        // handle serves just to measure this; the bar gets the resource id, and the handle is
        // deleted below.
        image_count_ = info.bmWidth / size;
        first_image_ = CommandBar_AddBitmap(bar_info_.hwndMB, instance, resource, image_count_, size, size);
    } else {
        get_log() << "ERROR: Toolbar image failed to load\n";
    }
    if (images != nullptr)
        DeleteObject(images);
    clear_buttons();
}

void MenuManagerImplPocket::release_button_popups()
{
    for (HMENU popup : button_popups_)
        DestroyMenu(popup);
    // Emptying the list keeps a later call from destroying the same menus again.
    button_popups_.clear();
}

void MenuManagerImplPocket::clear_buttons()
{
    if (bar_info_.hwndMB != nullptr) {
        // The count is read once and button 0 is deleted that many times, since the others move
        // down after each deletion.
        const LRESULT count = SendMessageW(bar_info_.hwndMB, TB_BUTTONCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
            SendMessageW(bar_info_.hwndMB, TB_DELETEBUTTON, 0, 0);
    }
    release_button_popups();
    // Padding both tables alike restarts the button ids at 100 and drops the ids of popup entries
    // along with the old buttons.
    command_ids_.assign(first_command_id, String());
    targets_.assign(first_command_id, nullptr);
    command_count_ = first_command_id;
}

// `position` counts places in the bar and moves on for separators too, while command ids move on
// for buttons alone. With a separator after the first button, the second sits at place 2 but has
// id 101.
void MenuManagerImplPocket::add_button(const MenuItem& item, bool popup, bool last, int& position)
{
    get_log() << "wince_bug_resource_id=" << item.image_index << " text=" << item.text << " id=" << item.id << "\n";
    int image = I_IMAGENONE;
    // The button stays without a picture when the item asks for none, when the bitmap was not
    // added, or when the index is past its last image.
    if (item.image_index >= 0 && first_image_ != -1) {
        if (item.image_index < image_count_) {
            image = first_image_ + item.image_index;
            get_log() << "Using bitmap with wince_bug_resource_id=" << item.image_index << "\n";
        } else {
            get_log() << "ERROR: invalid toolbar image requested. wince_bug_resource_id=" << item.image_index << "\n";
        }
    }
    const String caption = without_mnemonics(item.text);
    TBBUTTON button{};
    button.iBitmap = image;
    // Must be read before the two push_back calls below: the table size now is the index that this
    // item's entries will take.
    button.idCommand = static_cast<int>(command_ids_.size());
    button.fsState = item.enabled ? TBSTATE_ENABLED : 0;
    // Points into `caption`, a local that lives until the function ends and so outlasts the insert
    // message.
    button.iString = caption.empty() ? 0 : reinterpret_cast<INT_PTR>(caption.c_str());
    command_ids_.push_back(item.id);
    targets_.push_back(item.target);
    const BYTE captioned = caption.empty() ? 0 : TBSTYLE_AUTOSIZE;
    if (popup) {
        // Created empty. The list keeps the handle for release_button_popups(), and the button
        // carries it in dwData.
        HMENU menu = CreatePopupMenu();
        button_popups_.push_back(menu);
        button.dwData = reinterpret_cast<DWORD_PTR>(menu);
        button.fsStyle = static_cast<BYTE>(TBSTYLE_DROPDOWN | TBSTYLE_NO_DROPDOWN_ARROW | captioned);
    } else {
        button.fsStyle = captioned;
    }
    SendMessageW(bar_info_.hwndMB, TB_INSERTBUTTON, static_cast<WPARAM>(position++), reinterpret_cast<LPARAM>(&button));
    if (item.separator_after && !last) {
        TBBUTTON separator{};
        separator.iBitmap = I_IMAGENONE;
        separator.fsStyle = TBSTYLE_SEP;
        SendMessageW(bar_info_.hwndMB, TB_INSERTBUTTON, static_cast<WPARAM>(position++),
                     reinterpret_cast<LPARAM>(&separator));
    }
}

void MenuManagerImplPocket::update(Form& form)
{
    if (!dirty_)
        return;
    // Cleared before the providers run, so an invalidate() during the rebuild is kept for the next
    // update.
    dirty_ = false;
    build(form);
    if (bar_info_.hwndMB == nullptr)
        return;
    clear_buttons();
    int position = 0;
    if (soft_buttons_) {
        MenuItem ok(fake_id, String());
        MenuItem menu(fake_id, String());
        form.menu_providers().build_ok_menu(ok);
        form.menu_providers().build_menu_menu(menu);
        // OK goes in first and so gets id 100, which on_init_popup() relies on. Either key opens a
        // popup only when its item has children; otherwise it is a plain command.
        add_button(ok, !ok.is_leaf(), false, position);
        add_button(menu, !menu.is_leaf(), false, position);
    } else {
        // A provider may change the list while it fills its item.
        const std::vector<MenuProvider*> providers = form.menu_providers().providers();
        for (std::size_t i = 0; i < providers.size(); ++i) {
            MenuItem item;
            providers[i]->fill(item);
            add_button(item, providers[i]->is_popup(), i + 1 == providers.size(), position);
        }
    }
    // Marks the end of the button ids: three buttons give 103, and ids from there on are left to
    // popup entries.
    command_count_ = static_cast<int>(command_ids_.size());
}

void MenuManagerImplPocket::on_command(Form&, WPARAM wParam, LPARAM)
{
    const std::size_t id = LOWORD(wParam);
    // Ids under 100 would hit the padding and larger ones would run past the table, so both are
    // ignored.
    if (id < first_command_id || id >= command_ids_.size())
        return;
    // Items without a target are shown but have no one to tell.
    if (ControlListener* target = targets_[id])
        target->on_command(command_ids_[id]);
}

void MenuManagerImplPocket::on_init_popup(Form& form, HMENU menu, LPARAM lParam)
{
    // Read as the command id of the button whose popup opens; a value outside the buttons' ids
    // leaves the menu as it is.
    const int index = LOWORD(lParam);
    if (index < first_command_id || index >= command_count_)
        return;
    MenuItem item(fake_id, String());
    if (soft_buttons_) {
        if (index == first_command_id)
            form.menu_providers().build_ok_menu(item);
        else
            form.menu_providers().build_menu_menu(item);
    } else {
        // The providers may have changed since the bar was built.
        const std::vector<MenuProvider*>& providers = form.menu_providers().providers();
        // Each provider got one id in list order, so id 102 means the provider at position 2,
        // whatever separators stand between.
        const std::size_t position = static_cast<std::size_t>(index - first_command_id);
        if (position >= providers.size())
            return;
        providers[position]->fill(item);
        form.menu_providers().update_item(item);
    }
    // Drops the entries of the popup opened before, so the tables do not grow with each opening
    // and the buttons' ids stay valid.
    command_ids_.resize(static_cast<std::size_t>(command_count_));
    targets_.resize(static_cast<std::size_t>(command_count_));
    // Deletes the first entry until the call fails on an empty menu, so that reopening does not
    // double the entries.
    while (DeleteMenu(menu, 0, MF_BYPOSITION)) {
    }
    fill_popup(item, menu, command_ids_, &targets_);
}

void MenuManagerImplPocket::on_hotkey(Form&, WPARAM, LPARAM) {}

// Only sets the mark, so several calls before an update cost one rebuild.
void MenuManagerImplPocket::invalidate(Form&) { dirty_ = true; }

void MenuManagerImplPocket::show(Form&, bool visible)
{
    // update() clears the mark even when a hidden form kept build() from making a bar, so showing
    // must set it again for the bar to appear.
    if (visible)
        dirty_ = true;
    if (bar_info_.hwndMB != nullptr && IsWindow(bar_info_.hwndMB))
        ShowWindow(bar_info_.hwndMB, visible ? SW_SHOW : SW_HIDE);
}
