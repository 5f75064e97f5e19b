// The toolbar resource ids that menu bars are made from. The module using
// the library carries five for the toolbar mode (117 to 121) and five for
// the soft-button mode (1117 to 1121); each live menu bar holds one, so at
// most five bars of a mode exist at a time.
//
// UI thread only.
#pragma once

// Takes the id last given back (121 or 1121 first). No id left is a fatal
// report.
int take_menu_bar_id(bool soft_buttons);
// Gives an id back to its mode's pool.
void give_back_menu_bar_id(bool soft_buttons, int id);
