/*
 * Creates the form's menu manager in the mode the platform calls for.
 */
#include "ui/menu_manager.h"

#include "ui/menu_bar_mode.h"
#include "ui/menu_manager_pocket.h"

std::unique_ptr<MenuManager> make_form_menu_manager()
{
    return std::make_unique<MenuManagerImplPocket>(menu_bar_uses_soft_buttons());
}
