#include "ui/menu_manager.h"

namespace {

// Until the handheld's menu bar is built, a form window has a bar that
// shows nothing and gets no commands.
class MenuManagerNone final : public MenuManager {
public:
    void on_command(Form&, WPARAM, LPARAM) override {}
    void on_init_popup(Form&, HMENU, LPARAM) override {}
    void on_hotkey(Form&, WPARAM, LPARAM) override {}
    void invalidate(Form&) override {}
    void update(Form&) override {}
    void show(Form&, bool) override {}
};

} // namespace

std::unique_ptr<MenuManager> make_form_menu_manager() { return std::make_unique<MenuManagerNone>(); }
