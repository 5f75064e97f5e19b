// Driving the framework's dialogs and menus in tests.
#include "platform/testing/framework_driver.h"

#include <gtest/gtest.h>

#include "platform/framework/controls/control_messages.h"
#include "platform/framework/win_app.h"
#include "platform/user/input.h"
#include "platform/user/input_delivery.h"

namespace platform::testing {

namespace {

// Screen coordinates, as the stylus functions are given: edges at 10 and 50 give 30.
POINT centre_on_screen(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::u16string window_text(HWND window)
{
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)), u'\0');
    // The count includes the closing zero, which lands on the string's own terminator.
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

} // namespace

int pump_framework_messages() { return AfxPumpWaitingMessages(); }

void framework_tap(POINT point)
{
    platform::user::stylus_down(point);
    // Lets the window handle the press before the stylus is lifted; the release is then pumped in
    // turn.
    pump_framework_messages();
    platform::user::stylus_up(point);
    pump_framework_messages();
}

void framework_press_key(UINT virtualKey)
{
    platform::user::key_down(virtualKey);
    pump_framework_messages();
    platform::user::key_up(virtualKey);
    pump_framework_messages();
}

void framework_type(const std::u16string& text)
{
    for (char16_t c : text) {
        // Asked again for each character, since handling one may move the focus. Typing stops
        // quietly when no window has it.
        HWND focus = GetFocus();
        if (focus == nullptr)
            return;
        PostMessageW(focus, WM_CHAR, c, 1);
        pump_framework_messages();
    }
}

// DialogDriver -------------------------------------------------------------------

HWND DialogDriver::control(int id) const
{
    HWND window = GetDlgItem(dialog_.m_hWnd, id);
    // EXPECT_NE records the failure but does not stop the test, so callers still have to check for
    // null.
    EXPECT_NE(window, nullptr) << "dialog " << templateId_ << " has no control " << id;
    return window;
}

std::u16string DialogDriver::caption() const { return window_text(dialog_.m_hWnd); }

void DialogDriver::tap(int id)
{
    HWND window = control(id);
    if (window == nullptr)
        return;
    // A hidden control fails the test, yet the tap is still sent to its place.
    EXPECT_TRUE(IsWindowVisible(window)) << "control " << id << " is hidden";
    framework_tap(centre_on_screen(window));
}

void DialogDriver::set_text(int id, const std::u16string& text)
{
    HWND window = control(id);
    if (window == nullptr)
        return;
    // The tap comes first because it gives the control the focus that framework_type relies on,
    // and because it could disturb a selection made earlier.
    tap(id);
    SendMessageW(window, EM_SETSEL, 0, -1);
    // With everything selected, the first typed character replaces the old text. An empty text
    // types nothing, so a backspace has to delete the selection.
    if (text.empty()) {
        PostMessageW(window, WM_CHAR, VK_BACK, 1);
        pump_framework_messages();
    }
    framework_type(text);
}

std::u16string DialogDriver::text(int id) const
{
    HWND window = control(id);
    return window == nullptr ? std::u16string() : window_text(window);
}

bool DialogDriver::checked(int id) const
{
    HWND window = control(id);
    // A missing control reads as false, besides the failure recorded by control. A third,
    // undetermined check state is false as well.
    return window != nullptr && SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool DialogDriver::enabled(int id) const
{
    HWND window = control(id);
    return window != nullptr && IsWindowEnabled(window);
}

bool DialogDriver::visible(int id) const
{
    HWND window = control(id);
    return window != nullptr && IsWindowVisible(window);
}

void DialogDriver::choose(int comboId, int index)
{
    // The combo's list appears as a menu whose command ids start at 1, so index 0 is chosen as id
    // 1. The script must be in place before the tap that opens the list; its destructor reports a
    // list that did not appear.
    MenuScript list;
    list.expect([index](MenuDriver& menu) { menu.choose(static_cast<UINT>(index + 1)); });
    tap(comboId);
}

void DialogDriver::select(int listId, int index)
{
    HWND window = control(listId);
    if (window == nullptr)
        return;
    SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    // Read back because a list cannot scroll past its end. If index 8 is asked for but the top
    // stops at 5, rows of 16 pixels give y = 3 * 16 + 8 = 56.
    const int top = static_cast<int>(SendMessageW(window, LB_GETTOPINDEX, 0, 0));
    const int height = static_cast<int>(SendMessageW(window, LB_GETITEMHEIGHT, 0, 0));
    POINT point{4, (index - top) * height + height / 2};
    ClientToScreen(window, &point);
    framework_tap(point);
}

void DialogDriver::step_up_down(int id, bool up)
{
    HWND window = control(id);
    if (window == nullptr)
        return;
    RECT client{};
    GetClientRect(window, &client);
    // Aims at the middle of the upper or lower half: in a control 20 high, y is 5 for up and 15
    // for down.
    POINT point{client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4};
    ClientToScreen(window, &point);
    framework_tap(point);
}

// The dialog counts as ended both when its window is gone and when it has been told to end but the
// window still exists.
bool DialogDriver::ended() const { return dialog_.m_hWnd == nullptr || dialog_.HasEnded(); }

// DialogScript -------------------------------------------------------------------

DialogScript::DialogScript() : previous_(platform::framework::set_dialog_observer(this)) {}

DialogScript::~DialogScript()
{
    // Puts back the observer that was active before, so scripts can be nested as long as they are
    // destroyed in reverse order.
    platform::framework::set_dialog_observer(previous_);
    for (std::size_t i = next_; i < steps_.size(); ++i)
        ADD_FAILURE() << "dialog " << steps_[i].templateId << " was expected but never shown";
}

void DialogScript::expect(UINT templateId, std::function<void(DialogDriver&)> step)
{
    steps_.push_back(Step{templateId, std::move(step)});
}

void DialogScript::dialog_shown(CDialog& dialog, UINT templateId)
{
    shown_.push_back(templateId);
    // Dialogs must come in the order of the expect calls. An unexpected one is cancelled without
    // using up a step, so the step it displaced can still match later.
    if (next_ >= steps_.size() || steps_[next_].templateId != templateId) {
        ADD_FAILURE() << "unexpected dialog " << templateId;
        dialog.EndDialog(IDCANCEL);
        return;
    }
    // Moved out and counted before it runs: the step may open another dialog, which enters this
    // function again, or call expect, which may reallocate steps_.
    Step step = std::move(steps_[next_++]);
    pump_framework_messages(); // the dialog's controls paint as the idle loop lets them
    DialogDriver driver(dialog, templateId);
    step.act(driver);
    // A dialog left open is cancelled so that it does not hold up the test after the failure is
    // recorded.
    if (!dialog.HasEnded() && dialog.m_hWnd != nullptr) {
        ADD_FAILURE() << "dialog " << templateId << " was left open";
        dialog.EndDialog(IDCANCEL);
    }
}

// Menus --------------------------------------------------------------------------

std::vector<MenuItemView> MenuDriver::items() const
{
    std::vector<MenuItemView> views;
    const int count = GetMenuItemCount(menu_.menu);
    for (int i = 0; i < count; ++i) {
        const UINT state = GetMenuState(menu_.menu, static_cast<UINT>(i), MF_BYPOSITION);
        MenuItemView view;
        view.separator = (state & MF_SEPARATOR) != 0;
        view.popup = (state & MF_POPUP) != 0;
        view.enabled = (state & (MF_GRAYED | MF_DISABLED)) == 0;
        view.checked = (state & MF_CHECKED) != 0;
        // A submenu has no command id of its own, so 0 stands in for it.
        view.id = view.popup ? 0 : GetMenuItemID(menu_.menu, i);
        WCHAR text[128] = {};
        GetMenuStringW(menu_.menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        view.text = text;
        views.push_back(view);
    }
    return views;
}

MenuItemView MenuDriver::item(UINT id) const
{
    // Separators and submenus are passed over, so their ids cannot be mistaken for a command. When
    // nothing matches, the test fails and an empty view is returned.
    for (const MenuItemView& view : items())
        if (!view.separator && !view.popup && view.id == id)
            return view;
    ADD_FAILURE() << "the menu has no command " << id;
    return MenuItemView{};
}

// The position counts separators too, which lets it be compared with positions in itemRects. An
// unknown id gives -1.
int MenuDriver::item_index(UINT id) const
{
    const int count = GetMenuItemCount(menu_.menu);
    for (int i = 0; i < count; ++i)
        if (GetMenuItemID(menu_.menu, i) == id)
            return i;
    return -1;
}

int MenuDriver::first_in_view() const
{
    // Items scrolled out of view have empty rectangles, so the first one with an area is the
    // topmost shown.
    for (std::size_t i = 0; i < menu_.itemRects.size(); ++i)
        if (!IsRectEmpty(&menu_.itemRects[i]))
            return static_cast<int>(i);
    return 0;
}

RECT MenuDriver::item_rect(UINT id) const
{
    const int count = GetMenuItemCount(menu_.menu);
    // Bounded by both the menu and the rectangles recorded for it. An empty result can mean an
    // unknown id or an item out of view.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < menu_.itemRects.size(); ++i)
        if (GetMenuItemID(menu_.menu, i) == id)
            return menu_.itemRects[static_cast<std::size_t>(i)];
    return RECT{0, 0, 0, 0};
}

void MenuDriver::choose(UINT id)
{
    // Finds the item's rectangle, scrolling if necessary, and taps its centre. A menu without
    // scroll arrows skips the loop, and the number of items caps the taps, so an unknown id ends
    // in a failure instead of an endless loop.
    RECT r = item_rect(id);
    // An item scrolled out of view is brought into it with the scroll
    // bar's arrows, as a person would.
    for (int steps = GetMenuItemCount(menu_.menu); IsRectEmpty(&r) && !IsRectEmpty(&menu_.lineDown) && steps > 0;
         --steps) {
        const bool below = item_index(id) > first_in_view();
        const RECT& arrow = below ? menu_.lineDown : menu_.lineUp;
        framework_tap(POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
        // Looked up again after each tap, because scrolling moves the items.
        r = item_rect(id);
    }
    if (IsRectEmpty(&r)) {
        ADD_FAILURE() << "the menu has no command " << id;
        return;
    }
    framework_tap(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void MenuDriver::dismiss()
{
    const RECT& r = menu_.screenRect;
    // A point outside the menu, on the screen.
    const POINT outside{r.left > 0 ? r.left - 1 : r.right, r.top > 0 ? r.top - 1 : r.bottom};
    framework_tap(outside);
}

MenuScript::MenuScript() : previous_(platform::user::set_menu_observer(this)) {}

MenuScript::~MenuScript()
{
    // As with dialogs, the previous observer returns before the unused steps are reported.
    platform::user::set_menu_observer(previous_);
    for (std::size_t i = next_; i < steps_.size(); ++i)
        ADD_FAILURE() << "a menu was expected but never shown";
}

void MenuScript::expect(std::function<void(MenuDriver&)> step) { steps_.push_back(std::move(step)); }

void MenuScript::menu_shown(const platform::user::ShownMenu& menu)
{
    // A menu nobody expected is closed, so the test goes on with a failure instead of waiting for
    // a choice.
    if (next_ >= steps_.size()) {
        ADD_FAILURE() << "unexpected menu";
        EndMenu();
        return;
    }
    // Taken out before it runs, for the same reason as in dialog_shown: the step may bring up a
    // further menu or add steps.
    auto step = std::move(steps_[next_++]);
    pump_framework_messages();
    MenuDriver driver(menu);
    step(driver);
    // Compares handles so that only the menu given to this step is closed, not another one shown
    // since.
    if (platform::user::shown_menu() != nullptr && platform::user::shown_menu()->menu == menu.menu)
        EndMenu(); // a step that neither chose nor dismissed: closed unchosen
}

} // namespace platform::testing
