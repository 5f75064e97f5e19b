/*
 * Blends a picture with per-pixel alpha onto a background in place, row by row, over the area both
 * share from their top-left corners; an empty image changes nothing.
 */
#include "skin/alpha_blend.h"

#include "skin/bitmap32.h"
#include "skin/blend.h"

#include <algorithm>

void blend_over(Bitmap32& background, const Bitmap32& foreground)
{
    const int width = std::min(background.width(), foreground.width());
    const int height = std::min(background.height(), foreground.height());
    for (int y = 0; y < height; ++y) {
        std::uint32_t* to = background.row(y);
        const std::uint32_t* from = foreground.row(y);
        for (int x = 0; x < width; ++x)
            to[x] = blend_pixel(to[x], from[x], from[x] >> 24);
    }
}
