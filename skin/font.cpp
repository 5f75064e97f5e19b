/*
 * Implements a handle that shares cached fonts by reference count. set_spec takes an entry from
 * FontCache, copies add a reference, and release gives one back. Measuring and drawing go through
 * rep() to the entry's FontRep; an empty handle draws nothing. The ellipsis variants cut the text
 * by the font's own measurements before drawing it.
 */
#include "skin/font.h"

#include "skin/ellipsis.h"
#include "skin/font_rep.h"

#include "runtime/text_conversion.h"

Font::Font(const Font& other) : entry_(other.entry_), scale_(other.scale_)
{
    if (entry_ != nullptr)
        ++entry_->references;
}

Font& Font::operator=(const Font& other)
{
    // Without this test, self-assignment would release the entry and then copy back the null that
    // release() leaves.
    if (entry_ != other.entry_) {
        release();
        entry_ = other.entry_;
        if (entry_ != nullptr)
            ++entry_->references;
    }
    scale_ = other.scale_;
    return *this;
}

Font::~Font() { release(); }

void Font::release()
{
    if (entry_ != nullptr)
        FontCache::release_entry(entry_);
    // Clearing the pointer makes a second release(), such as the destructor's after an explicit
    // call, a no-op instead of a second decrement.
    entry_ = nullptr;
}

const char16_t* Font::set_spec(const char16_t* first, const char16_t* last)
{
    // intern() already counts this handle's reference, so nothing is added here.
    if (entry_ == nullptr)
        entry_ = FontCache::intern(FontKey{String(first, last), scale_});
    return last;
}

const char* Font::set_spec(const char* first, const char* last)
{
    String wide;
    // The conversion comes before the entry is touched, so a failure leaves the handle as it was.
    if (from_text(wide, first, last) == nullptr)
        return nullptr;
    set_spec(wide.data(), wide.data() + wide.size());
    return last;
}

bool Font::spec(String& out) const
{
    if (entry_ == nullptr)
        return false;
    out = entry_->key->spec;
    return true;
}

// A description that does not parse still has a FontRep, so it counts as valid here.
bool Font::is_valid() const { return entry_ != nullptr && entry_->rep != nullptr; }

FontRep* Font::rep() const { return entry_ == nullptr ? nullptr : entry_->rep.get(); }

Point Font::text_extent(WideText text) const
{
    const FontRep* font = rep();
    return font == nullptr ? Point{0, 0} : font->text_extent(text);
}

void Font::draw_text(Canvas& canvas, Colour colour, WideText text, Point position, Point size, int horizontal,
                     int vertical) const
{
    if (const FontRep* font = rep())
        font->draw_text(canvas, colour, text, position, size, horizontal, vertical);
}

void Font::draw_text_ellipsis(Canvas& canvas, Colour colour, WideText text, Point position, Point size, int horizontal,
                              int vertical) const
{
    const FontRep* font = rep();
    if (font == nullptr)
        return;
    const String cut = ellipsis_at_end(text, size.x, [font](WideText piece) { return font->text_extent(piece).x; });
    font->draw_text(canvas, colour, cut, position, size, horizontal, vertical);
}

void Font::draw_text_ellipsis_start(Canvas& canvas, Colour colour, WideText text, Point position, Point size,
                                    int horizontal, int vertical) const
{
    const FontRep* font = rep();
    if (font == nullptr)
        return;
    const String cut = ellipsis_at_start(text, size.x, [font](WideText piece) { return font->text_extent(piece).x; });
    font->draw_text(canvas, colour, cut, position, size, horizontal, vertical);
}
