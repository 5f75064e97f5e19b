// Nine-grid drawing: a source rectangle A..D cut into nine parts by the
// middle rectangle B..C. The corners are copied as they are, the edges and
// the middle tiled or stretched, and the borders shrink when the
// destination is smaller than they are.
#pragma once

#include "runtime/point.h"

#include "platform/gdi/gdi_blit.h"

class Bitmap32;
class Picture;

// Where a picture's bitmap is cut and how its middle fills the rest.
struct NineGrid {
    Point a; // top-left of the source rectangle
    Point b; // top-left of the middle
    Point c; // bottom-right of the middle (exclusive)
    Point d; // bottom-right of the source rectangle (exclusive)
    bool stretch = false;
    // A one-pixel middle or edge of the picture is this many pixels of
    // its bitmap.
    int scale = 1;
};

// The corners, stretch flag and scale of a picture.
NineGrid nine_grid_of(const Picture& picture);

// 0 <= A <= B <= C <= D <= the bitmap's size on both axes, and a scale of
// at least 1: the corners can be trusted to cut the bitmap.
bool nine_grid_fits(const NineGrid& grid, Point bitmap_size);

// Masked copies OR the mask in (SRCPAINT), then AND the colour (SRCAND):
// a white mask pixel shows the colour, a black one keeps the destination
// where the colour is white. Without a mask, copies use rop.
struct NineGridTarget {
    HDC destination = nullptr;
    HDC colour = nullptr;
    HDC mask = nullptr;
    DWORD rop = SRCCOPY;
};

// A destination that is a Bitmap32: the one-pixel middle is written
// straight into it, colour and alpha from image_mask (the mask field
// itself stays empty).
struct NineGridTarget32 : NineGridTarget {
    Bitmap32* image = nullptr;
    HDC image_mask = nullptr;
};

// Draws into (top_left, bottom_right). Nothing when the destination is
// empty or the grid does not fit the colour source's bitmap.
void draw_nine_grid(const NineGridTarget& target, Point top_left, Point bottom_right, const NineGrid& grid);
// The same, with the one-pixel middle written by fill_from_pixel_32.
void draw_nine_grid_32(const NineGridTarget32& target, Point top_left, Point bottom_right, const NineGrid& grid);

void draw_nine_grid(const NineGridTarget& target, Point top_left, Point bottom_right, const Picture& picture);
void draw_nine_grid_32(const NineGridTarget32& target, Point top_left, Point bottom_right, const Picture& picture);
