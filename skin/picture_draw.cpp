// Drawing pictures: through a transparency mask with two raster
// operations, or blended pixel by pixel by an alpha map.
#include "skin/alpha_blend.h"
#include "skin/bitmap32.h"
#include "skin/canvas.h"
#include "skin/hdc_selector.h"
#include "skin/nine_grid_draw.h"
#include "skin/picture.h"
#include "skin/picture_rep.h"

#include "platform/gdi/gdi.h"

void Picture::draw(Canvas& canvas, Point position, Point size) const
{
    // Checked here because an empty picture has no PictureRep to call.
    if (rep() == nullptr)
        return;
    rep()->draw(canvas, position, Point{position.x + size.x, position.y + size.y}, *this);
}

void PictureRep::draw(Canvas& canvas, Point top_left, Point bottom_right, const Picture& picture) const
{
    const Point size{bottom_right.x - top_left.x, bottom_right.y - top_left.y};
    if (size.x <= 0 || size.y <= 0 || colour_ == nullptr)
        return;
    // Graded mask levels need real blending: the OR and AND pair works bit by bit and gives a
    // clean result only for black and white mask pixels.
    if (alpha_ && mask_ != nullptr) {
        // The blend is done in a bitmap of the destination's size, and its result is drawn back at
        // the same top_left.
        Bitmap32 background(canvas, top_left, size);
        const Bitmap32 foreground(picture, size, false);
        blend_over(background, foreground);
        background.draw(canvas, top_left);
        return;
    }
    // Both selectors must live until the drawing is done, and colour_ must be selected by then,
    // because draw_nine_grid measures the bitmap it finds in the colour DC.
    const HDCSelector colour(canvas.hdc(), colour_);
    const HDCSelector mask(canvas.hdc(), mask_);
    draw_nine_grid(NineGridTarget{canvas.hdc(), colour.hdc(), mask.hdc(), SRCCOPY}, top_left, bottom_right, picture);
}
