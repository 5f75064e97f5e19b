// Loading a PictureRep: the pre-scaled variant, the colour image with its
// mask or alpha map, and the stretch to the key's scale.
#include "skin/picture_rep.h"

#include "skin/hdc_selector.h"
#include "skin/image_loading.h"
#include "skin/screen_dc.h"

#include "runtime/log.h"
#include "runtime/paths.h"
#include "runtime/stopwatch.h"
#include "runtime/text_operators.h"
#include "runtime/zip_entry_in.h"

#include "platform/gdi/gdi.h"
#include "platform/user/painting.h"

namespace {

void log_step(const char* step) { get_log() << seconds_since_start() << " PictureRep::PictureRep " << step << "\n"; }

BITMAP shape_of(HBITMAP bitmap)
{
    // Zeroed first, so a failed GetObjectW reports a size of 0 rather than stray values.
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    return shape;
}

// The conversion drops any fraction, rounding toward zero.
int scaled(long size, double factor) { return int(double(size) * factor); }

} // namespace

// Looks first for an image made at the key's scale, then for the plain one, which is stretched
// when the scale is not 1. load leaves its results in loaded_colour_ and loaded_mask_; from there
// they move to colour_ and mask_, or scale_bitmaps uses them up.
PictureRep::PictureRep(const PictureKey& key) : scale_(key.scale)
{
    log_step("1");
    if (key.scale != 1) {
        String variant = key.name;
        // The name "button" at scale 2 is looked for as "button_x2".
        variant << u"_x" << key.scale;
        if (load(key.archive_path, variant)) {
            // The variant's pixels already have the key's scale, so size_ stays as load measured
            // it.
            colour_ = loaded_colour_;
            mask_ = loaded_mask_;
            // The handles now belong to colour_ and mask_; clearing these leaves each bitmap with
            // one owner.
            loaded_colour_ = loaded_mask_ = nullptr;
            log_step("1.5");
            return;
        }
    }
    if (load(key.archive_path, key.name)) {
        log_step("2");
        if (key.scale == 1) {
            colour_ = loaded_colour_;
            mask_ = loaded_mask_;
            loaded_colour_ = loaded_mask_ = nullptr;
        } else {
            ScreenDC screen;
            if (scale_bitmaps(screen.get(), key.scale)) {
                // load measured the unscaled image, so a 16 by 16 picture at scale 3 becomes 48 by
                // 48 here, and only once the stretch worked.
                size_ = {scaled(size_.x, key.scale), scaled(size_.y, key.scale)};
            }
        }
    }
    log_step("3");
}

bool PictureRep::load(const String& archive_path, const String& name)
{
    ZipEntryIn archive(expand_path(archive_path));
    const String folder = path_directory(archive_path);
    load_image(name, folder, archive, 0, loaded_colour_);
    // Leaving before the masks are tried means a mask is not loaded without its colour image.
    if (loaded_colour_ == nullptr) {
        return false;
    }
    load_image(name + u"_1", folder, archive, 0, loaded_mask_);
    // A "_1" mask wins: "_8" is tried only without it, and only a loaded "_8" turns on alpha_,
    // which makes drawing blend.
    if (loaded_mask_ == nullptr) {
        load_image(name + u"_8", folder, archive, 24, loaded_mask_);
        alpha_ = loaded_mask_ != nullptr;
    }
    const BITMAP shape = shape_of(loaded_colour_);
    size_ = {shape.bmWidth, shape.bmHeight};
    return true;
}

// Needs loaded_colour_ to be set and uses up both loaded bitmaps, whether it succeeds or not. Only
// success sets colour_ and mask_.
bool PictureRep::scale_bitmaps(HDC dc, double factor)
{
    const BITMAP colour = shape_of(loaded_colour_);
    get_log() << "bmp: Width=" << int(colour.bmWidth) << " Height=" << int(colour.bmHeight)
              << " bmBitsPixel=" << int(colour.bmBitsPixel) << " bmPlanes=" << int(colour.bmPlanes) << "\n";
    bool ok = true;
    // The new bitmaps take their colour format from dc, so it must be a DC with the wanted format;
    // a fresh memory DC would give monochrome ones.
    HBITMAP new_colour = CreateCompatibleBitmap(dc, scaled(colour.bmWidth, factor), scaled(colour.bmHeight, factor));
    HBITMAP new_mask = nullptr;
    ok = new_colour != nullptr;
    if (ok && loaded_mask_ != nullptr) {
        const BITMAP mask = shape_of(loaded_mask_);
        get_log() << "bitmap_info_a: bmBitsPixel=" << int(mask.bmBitsPixel) << " bmPlanes=" << int(mask.bmPlanes)
                  << "\n";
        // Drawing reads the mask at the picture's coordinates: a mask of
        // another size cannot serve it.
        if (mask.bmWidth != colour.bmWidth || mask.bmHeight != colour.bmHeight) {
            ok = false;
        } else {
            new_mask = CreateCompatibleBitmap(dc, scaled(mask.bmWidth, factor), scaled(mask.bmHeight, factor));
            ok = new_mask != nullptr;
        }
    }
    // The selectors live only inside this block, so they are gone before the bitmaps are deleted
    // below.
    if (ok && new_mask != nullptr) {
        const HDCSelector from(dc, loaded_mask_);
        const HDCSelector to(dc, new_mask);
        // The colour image's size serves for the mask too, since unequal sizes were refused above.
        ok = copy_scaled(to.hdc(), factor, from.hdc(), colour.bmWidth, colour.bmHeight, SRCCOPY) != 0;
    }
    if (ok) {
        const HDCSelector from(dc, loaded_colour_);
        const HDCSelector to(dc, new_colour);
        ok = copy_scaled(to.hdc(), factor, from.hdc(), colour.bmWidth, colour.bmHeight, SRCCOPY) != 0;
    }
    // The sources are no longer needed on either path. Without a mask the second call gets null,
    // which DeleteObject merely reports as a failure.
    DeleteObject(loaded_colour_);
    DeleteObject(loaded_mask_);
    loaded_colour_ = loaded_mask_ = nullptr;
    if (!ok) {
        // Either handle may be null here, depending on which step failed.
        DeleteObject(new_colour);
        DeleteObject(new_mask);
        return false;
    }
    // Set together after every copy worked, so a scaled colour image is not paired with a missing
    // or half-made mask.
    colour_ = new_colour;
    mask_ = new_mask;
    return true;
}
