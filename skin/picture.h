// A picture of the UI library: a handle to a shared loaded bitmap and the
// nine-grid geometry of what is drawn from it.
//
// A, B, C and D are corners in the bitmap: [A, D) is the source rectangle
// and [B, C) its middle, which stretches (or tiles) while the borders
// around it keep their size. Copying a handle shares the loaded bitmap.
#pragma once

#include "skin/colour.h"
#include "skin/picture_cache.h"

#include "runtime/point.h"
#include "runtime/text_types.h"

#include <optional>

class Canvas;
class PictureRep;

class Picture {
public:
    // Empty: no bitmap, all corners (0, 0), tiled.
    Picture();
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    ~Picture();

    // The bitmap of (archive path, name, scale), loaded on first use; the
    // whole bitmap is the source and has no borders.
    Picture(const String& archive_path, const String& name, bool stretch);
    Picture(const String& archive_path, const String& name, bool stretch, int scale);

    // Lets go of the bitmap; the picture is empty afterwards.
    void release();
    // Takes the key's bitmap when the picture is empty; otherwise nothing.
    void set_key(const PictureKey& key);

    PictureRep* rep() const;
    // The key of the shared entry, or null for an empty picture.
    const PictureKey* key() const { return entry_ != nullptr ? &entry_->first : nullptr; }
    PictureRep* loaded_rep() const { return rep(); }
    // True when empty or when the bitmap was found and loaded.
    bool is_ok() const;
    int scale() const;

    void set_a(Point p) { a_ = p; }
    void set_b(Point p) { b_ = p; }
    void set_c(Point p) { c_ = p; }
    void set_d(Point p) { d_ = p; }
    void set_stretch(bool stretch) { stretch_ = stretch; }
    Point a() const { return a_; }
    Point b() const { return b_; }
    Point c() const { return c_; }
    Point d() const { return d_; }
    bool stretch() const { return stretch_; }

    // D - A.
    Point size() const;
    // The fixed borders together, per axis: (B - A) + (D - C).
    Point border_size() const;

    // Draws the picture into (position, position + size); nothing without a
    // bitmap.
    void draw(Canvas& canvas, Point position, Point size) const;

    // Whether the picture drawn at (position, size) leaves the point
    // transparent: outside, or black in the mask. True without a bitmap.
    bool is_transparent_at(Point point, Point position, Point size) const;
    // The bitmap's colour under the point, with the fourth byte 0xFF;
    // all 0 outside or without a bitmap.
    Colour color_at(Point point, Point position, Point size) const;
    // The source pixel under a point of [position, bottom_right); -1 on an
    // axis outside.
    Point map_to_source(Point point, Point position, Point bottom_right) const;

    // "ax ay bx by cx cy dx dy word name": the eight numbers times the
    // scale, stretched when the word is missing or begins with "s" or "S",
    // and the rest of the text as the name. The position after what was
    // read, or nothing when a part is missing (the corners read so far are
    // kept).
    std::optional<const char16_t*> parse(const char16_t* first, const char16_t* last, const String& archive_path,
                                         int scale);

    // Whether the name (without folder and extension) is a mask's: at least
    // three units ending in "_1" or "_8".
    static bool is_mask_name(const String& name);

private:
    // Counts the handle while it lives; first member, so it outlives the rest.
    struct User {
        User() { PictureCache::add_user(); }
        ~User() { PictureCache::remove_user(); }
        User(const User&) : User() {}
        User& operator=(const User&) { return *this; }
    };

    User user_;
    PictureCache::Entry* entry_ = nullptr;
    Point a_;
    Point b_;
    Point c_;
    Point d_;
    bool stretch_ = false;
};
