// The menu bar's mode on this platform: tool buttons on the handheld with a
// touch screen, two soft keys on the smartphone.
#pragma once

bool menu_bar_uses_soft_buttons();
