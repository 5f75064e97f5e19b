/*
 * Chooses soft keys exactly when the platform is a smartphone.
 */
#include "ui/menu_bar_mode.h"

#include "skin/platform_kind.h"

bool menu_bar_uses_soft_buttons() { return is_smartphone(); }
