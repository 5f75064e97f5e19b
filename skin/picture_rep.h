// A loaded picture: its colour bitmap and, beside it, a transparency mask
// ("_1" image) or an alpha map ("_8" image), shared by every Picture handle
// of one key.
//
// Loaded once, when its key is first interned; the bitmaps never change
// afterwards. A picture found nowhere keeps a null colour bitmap.
#pragma once

#include "skin/colour.h"
#include "skin/picture_key.h"

#include "runtime/point.h"

#include "platform/base/handles.h"

class Canvas;
class Picture;

class PictureRep {
public:
    // Loads the key's images (a pre-scaled variant first at a scale other
    // than 1, else the images stretched to the scale).
    explicit PictureRep(const PictureKey& key);
    ~PictureRep();
    PictureRep(const PictureRep&) = delete;
    PictureRep& operator=(const PictureRep&) = delete;

    bool is_loaded() const { return colour_ != nullptr; }
    // The colour bitmap's size.
    Point size() const { return size_; }
    HBITMAP colour_bitmap() const { return colour_; }
    HBITMAP mask_bitmap() const { return mask_; }
    // The mask is an alpha map rather than a black-and-white mask.
    bool alpha() const { return alpha_; }
    int scale() const { return scale_; }

    // The picture's colour image and its mask or alpha map from the archive
    // or its folder, into the as-loaded bitmaps; false, and nothing kept,
    // when no colour image is found.
    bool load(const String& archive_path, const String& name);
    // Replaces the as-loaded bitmaps by copies stretched by the factor;
    // false, and no bitmap kept, when a copy cannot be made.
    bool scale_bitmaps(HDC dc, double factor);

    // Draws the picture's nine-grid over [top_left, bottom_right): through
    // its mask, or blended by its alpha map. Nothing for an empty area or
    // a picture that did not load.
    void draw(Canvas& canvas, Point top_left, Point bottom_right, const Picture& picture) const;

    // The picture drawn over [position, bottom_right) with its corners.
    bool is_transparent_at(Point point, Point position, Point bottom_right, const Picture& picture) const;
    Colour color_at(Point point, Point position, Point bottom_right, const Picture& picture) const;

private:
    Point size_;
    HBITMAP colour_ = nullptr;
    HBITMAP loaded_colour_ = nullptr;
    HBITMAP mask_ = nullptr;
    HBITMAP loaded_mask_ = nullptr;
    bool alpha_ = false;
    int scale_ = 1;
};
