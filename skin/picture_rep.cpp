/*
 * Frees the picture's bitmaps and answers what lies under a point: both queries map the point to a
 * bitmap pixel through the Picture, then read it with GetPixel from a temporarily selected bitmap.
 */
#include "skin/picture_rep.h"

#include "skin/hdc_selector.h"
#include "skin/picture.h"

#include "platform/gdi/gdi.h"

PictureRep::~PictureRep()
{
    DeleteObject(colour_);
    DeleteObject(loaded_colour_);
    DeleteObject(mask_);
    DeleteObject(loaded_mask_);
}

bool PictureRep::is_transparent_at(Point point, Point position, Point bottom_right, const Picture& picture) const
{
    const Point source = picture.map_to_source(point, position, bottom_right);
    // A negative coordinate means no source pixel, which counts as transparent before the mask is
    // consulted.
    if (source.x < 0 || source.y < 0) {
        return true;
    }
    if (mask_ == nullptr) {
        return false;
    }
    // An alpha map counts as a mask here: alpha 0 is transparent.
    const HDCSelector selector(nullptr, mask_);
    return GetPixel(selector.hdc(), source.x, source.y) == 0;
}

Colour PictureRep::color_at(Point point, Point position, Point bottom_right, const Picture& picture) const
{
    const Point source = picture.map_to_source(point, position, bottom_right);
    if (source.x < 0 || source.y < 0 || colour_ == nullptr) {
        return {};
    }
    const HDCSelector selector(nullptr, colour_);
    const COLORREF pixel = GetPixel(selector.hdc(), source.x, source.y);
    // GetPixel reports no alpha, so a found pixel is given as fully opaque.
    return {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel), 0xFF};
}
