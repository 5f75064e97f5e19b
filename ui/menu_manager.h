// The menu bar of a form window: built from the form's menu providers,
// it routes menu commands back to the items' targets.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

#include <memory>

class Form;

class MenuManager {
public:
    virtual ~MenuManager() = default;
    virtual void on_command(Form& form, WPARAM wParam, LPARAM lParam) = 0;
    virtual void on_init_popup(Form& form, HMENU menu, LPARAM lParam) = 0;
    virtual void on_hotkey(Form& form, WPARAM wParam, LPARAM lParam) = 0;
    // The bar is rebuilt at the next update.
    virtual void invalidate(Form& form) = 0;
    // Rebuilds the bar when it was invalidated; the form window runs it
    // before every message it passes on.
    virtual void update(Form& form) = 0;
    virtual void show(Form& form, bool visible) = 0;
};

// The menu bar that a new form window gets.
std::unique_ptr<MenuManager> make_form_menu_manager();
