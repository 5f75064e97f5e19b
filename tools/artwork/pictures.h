// The program's pictures, each drawn at its resource size.
#pragma once

#include "canvas.h"

namespace artwork {

// Sky view: star sprite sheet (5 colour columns x 8 magnitude rows of
// 21 x 21 cells), target marker, satellite.
Canvas draw_star_sprites();
Canvas draw_target();
Canvas draw_satellite();

// Controls over the sky view: compass dial, marker and centre buttons,
// slider thumb and tracks, the info popup's close box.
Canvas draw_compass_dial();
Canvas draw_compass_marker();
Canvas draw_compass_centre(bool followingCourse);
Canvas draw_slider_thumb();
Canvas draw_slider_track(int width, int height);
Canvas draw_close_box();

// Start-up picture with the product name.
Canvas draw_splash();

// Command bar: the four tool buttons side by side (zoom out, zoom in,
// identify, pan) and the program's icon, size x size.
Canvas draw_toolbar();
Canvas draw_icon(int size);

// The About box: the form's background (240 x 268, the work area between
// the shell's bars) and the logo emblem, 200 x 120 times the scale, whose
// transparency goes into an alpha map.
Canvas draw_about_background();
Canvas draw_about_logo(double scale);

} // namespace artwork
