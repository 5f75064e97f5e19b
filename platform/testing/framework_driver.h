// Driving the framework's dialogs and menus in tests as a person would.
//
// A DialogScript answers modal dialogs by template id, in order: when a
// dialog opens, its step runs with a DialogDriver that taps, types and
// chooses on the dialog's controls, and presses OK or Cancel. A MenuScript
// does the same for popup menus (the command bar's menus, combo box lists,
// TrackPopupMenuEx): its step reads the items' state and chooses one. A
// dialog or menu that no step expects fails the test and is cancelled; a
// dialog that a step leaves open fails the test and is cancelled; steps
// still expected when a script ends fail the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/framework/dialog.h"
#include "platform/user/menu.h"

namespace platform::testing {

// The stylus and keys as the hardware gives them, with the framework's
// message handling (a dialog's Enter, Escape and Tab); each runs the UI
// until nothing is waiting.
int pump_framework_messages();
void framework_tap(POINT screenPoint);
void framework_press_key(UINT virtualKey);
// Characters as the keyboard's translation gives them to the focus.
void framework_type(const std::u16string& text);

class DialogDriver {
public:
    DialogDriver(CDialog& dialog, UINT templateId) : dialog_(dialog), templateId_(templateId) {}

    CDialog& dialog() { return dialog_; }
    UINT template_id() const { return templateId_; }
    HWND control(int id) const; // fails the test when missing
    std::u16string caption() const;

    // Taps the middle of the control.
    void tap(int id);
    // Taps the edit box, selects its text and types the new text over it.
    void set_text(int id, const std::u16string& text);
    std::u16string text(int id) const;
    bool checked(int id) const;
    bool enabled(int id) const;
    bool visible(int id) const;
    // A combo box: taps it and chooses the item from its list.
    void choose(int comboId, int index);
    // A list box: brings the item into view and taps it.
    void select(int listId, int index);
    // An up-down control: taps its upper or lower arrow.
    void step_up_down(int id, bool up);
    void press_ok() { tap(IDOK); }
    void press_cancel() { tap(IDCANCEL); }
    void press_key(UINT virtualKey) { framework_press_key(virtualKey); }
    // Whether the dialog has been ended (its loop ends when the step returns).
    bool ended() const;

private:
    CDialog& dialog_;
    UINT templateId_;
};

class DialogScript final : public platform::framework::DialogObserver {
public:
    DialogScript();
    ~DialogScript() override;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void expect(UINT templateId, std::function<void(DialogDriver&)> step);
    std::size_t pending() const { return steps_.size() - next_; }
    // The template ids of the dialogs shown so far.
    const std::vector<UINT>& shown() const { return shown_; }

    void dialog_shown(CDialog& dialog, UINT templateId) override;

private:
    struct Step {
        UINT templateId;
        std::function<void(DialogDriver&)> act;
    };
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::vector<UINT> shown_;
    platform::framework::DialogObserver* previous_ = nullptr;
};

struct MenuItemView {
    UINT id = 0;
    std::u16string text;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    bool popup = false;
};

class MenuDriver {
public:
    explicit MenuDriver(const platform::user::ShownMenu& menu) : menu_(menu) {}
    std::vector<MenuItemView> items() const;
    // The item of the command (fails the test when there is none).
    MenuItemView item(UINT id) const;
    // Where the item of the command is on the screen (empty when there is
    // none, or it is scrolled out of view).
    RECT item_rect(UINT id) const;
    // Taps the item of the command, scrolling it into view first.
    void choose(UINT id);
    // Taps outside the menu.
    void dismiss();

private:
    int item_index(UINT id) const;
    int first_in_view() const;

    const platform::user::ShownMenu& menu_;
};

class MenuScript final : public platform::user::MenuObserver {
public:
    MenuScript();
    ~MenuScript() override;
    MenuScript(const MenuScript&) = delete;
    MenuScript& operator=(const MenuScript&) = delete;

    void expect(std::function<void(MenuDriver&)> step);
    std::size_t pending() const { return steps_.size() - next_; }

    void menu_shown(const platform::user::ShownMenu& menu) override;

private:
    std::vector<std::function<void(MenuDriver&)>> steps_;
    std::size_t next_ = 0;
    platform::user::MenuObserver* previous_ = nullptr;
};

} // namespace platform::testing
