// The handheld's menu bar for a form (made with SHCreateMenuBar once the
// form's window shows and it has a MenuMain control): one toolbar button
// per menu provider, or, in soft-button mode, two soft keys whose menus
// are merged from the tagged providers. Popups are filled as they open,
// and a chosen command goes to its item's target as `on_command`.
//
// Command ids below 100 are not the bar's; from 100 on, an id is the
// position of its command in the id and target tables: the bar's buttons
// first (as many as `command_count` after the last update), then the items
// of the popup opened last.
//
// UI thread only.
#pragma once

#include <vector>

#include "ui/menu_manager.h"

#include "runtime/text_types.h"

#include "platform/framework/shell_menu_bar.h"

class ControlListener;
class MenuItem;

class MenuManagerImplPocket : public MenuManager {
public:
    explicit MenuManagerImplPocket(bool soft_buttons);
    // Destroys the bar and gives its toolbar id back.
    ~MenuManagerImplPocket() override;

    void on_command(Form& form, WPARAM wParam, LPARAM lParam) override;
    void on_init_popup(Form& form, HMENU menu, LPARAM lParam) override;
    void on_hotkey(Form& form, WPARAM wParam, LPARAM lParam) override;
    void invalidate(Form& form) override;
    void update(Form& form) override;
    void show(Form& form, bool visible) override;

    // Makes the bar when the form's window shows and there is none.
    void build(Form& form);
    void add_button(const MenuItem& item, bool popup, bool last, int& position);
    void clear_buttons();

    HWND bar() const { return bar_info_.hwndMB; }
    int toolbar_id() const { return static_cast<int>(bar_info_.nToolBarId); }
    int command_count() const { return command_count_; }
    const std::vector<String>& command_ids() const { return command_ids_; }

private:
    void load_images();
    void release_button_popups();

    SHMENUBARINFO bar_info_{};
    std::vector<String> command_ids_;
    std::vector<ControlListener*> targets_;
    int command_count_ = 0;
    int first_image_ = -1;
    int image_count_ = 0;
    bool soft_buttons_;
    bool dirty_ = false;
    // The popups made for the buttons, destroyed when the buttons go.
    std::vector<HMENU> button_popups_;
};
