// The pieces a nine-grid is drawn with: masked copies, stretches and tiles,
// and solid fills and lines for parts whose source is one pixel.
#pragma once

#include "skin/nine_grid_draw.h"

void blit_masked(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y);
void stretch_blit_masked(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y,
                         int source_width, int source_height);
// Tiles of the source size from left to right and top to bottom, the last
// column and row cut to what is left, each copied from the source's
// top-left.
void tile_blit_masked(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y,
                      int source_width, int source_height);
// Only when all four sizes are at least 1.
void tile_blit_nonempty(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y,
                        int source_width, int source_height);
void stretch_blit_nonempty(const NineGridTarget& target, int x, int y, int width, int height, int source_x,
                           int source_y, int source_width, int source_height);

// One FillRect in the colour of the source pixel, unless the mask makes
// that pixel transparent (black).
void fill_from_pixel(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y);
// A vertical line of length pixels down from (x, y), by the same rule.
void line_from_pixel(const NineGridTarget& target, int x, int y, int length, int source_x, int source_y);
// Writes the rectangle's pixels of the image directly: the colour pixel's
// red, green and blue with the mask pixel's red level as alpha (0xFF
// without a mask). Pixels outside the image are left out.
void fill_from_pixel_32(const NineGridTarget32& target, int x, int y, int width, int height, int source_x,
                        int source_y);
