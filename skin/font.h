// A font of the library: a cheap handle to a shared font, named by its
// description text ("height bold italic underline face") at the handle's
// scale. Copies share the font; the font goes with the last handle.
//
// UI thread only.
#pragma once

#include "skin/colour.h"
#include "skin/font_cache.h"

#include "runtime/point.h"
#include "runtime/text_types.h"

class Canvas;
class FontRep;

class Font {
public:
    Font() = default;
    explicit Font(int scale) : scale_(scale) {}
    Font(const Font& other);
    Font& operator=(const Font& other);
    ~Font();

    // The handle lets its font go and becomes empty.
    void release();

    // Gives an empty handle the font of the description at its scale; a
    // handle that has a font keeps it. The end of the text, or null when
    // narrow text cannot be converted.
    const char16_t* set_spec(const char16_t* first, const char16_t* last);
    const char* set_spec(const char* first, const char* last);

    // The description; false for an empty handle.
    bool spec(String& out) const;
    bool is_valid() const;
    FontRep* rep() const;
    int scale() const { return scale_; }

    // (width, height) of one line; (0, 0) without a font.
    Point text_extent(WideText text) const;
    // One line inside (position, size): horizontal 0 left, 1 centre,
    // 2 right; vertical 0 top, 1 centre, 2 bottom.
    void draw_text(Canvas& canvas, Colour colour, WideText text, Point position, Point size, int horizontal,
                   int vertical) const;
    // The same, cut at its end with "…" when the text does not fit.
    void draw_text_ellipsis(Canvas& canvas, Colour colour, WideText text, Point position, Point size, int horizontal,
                            int vertical) const;
    // The same, cut at its start with "…" when the text does not fit.
    void draw_text_ellipsis_start(Canvas& canvas, Colour colour, WideText text, Point position, Point size,
                                  int horizontal, int vertical) const;

private:
    // Counts the handle as live for its whole lifetime, so the cache is
    // there before the entry is taken and after it is let go.
    struct LiveHandle {
        LiveHandle() { FontCache::add_user(); }
        LiveHandle(const LiveHandle&) : LiveHandle() {}
        LiveHandle& operator=(const LiveHandle&) { return *this; }
        ~LiveHandle() { FontCache::remove_user(); }
    };

    LiveHandle live_;
    FontCache::Entry* entry_ = nullptr;
    int scale_ = 1;
};
