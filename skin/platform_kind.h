// Which kind of handheld the library runs on, as the platform tells it: a
// Pocket PC (touch screen, a menu bar of tool buttons) or a smartphone
// (keys only, two soft keys).
#pragma once

// True when the platform calls itself a smartphone.
bool is_smartphone();
