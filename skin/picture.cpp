/*
 * Keeps a picture handle's claim on its shared cache entry in step with the handle's life, and
 * answers questions about its geometry. Each non-null entry_ stands for one count on that entry:
 * the constructors, assignment and set_key take it, and release gives it back. Point queries go to
 * the shared PictureRep together with the picture itself, since the corners belong to the handle.
 * Parsing sets the corners as it reads them and takes the bitmap last.
 */
#include "skin/picture.h"

#include "skin/geometry.h"
#include "skin/nine_grid.h"
#include "skin/picture_rep.h"

#include "runtime/paths.h"

Picture::Picture() = default;

// user_ is not in the list, so its default constructor runs and counts the new handle too.
Picture::Picture(const Picture& other)
    : entry_(other.entry_), a_(other.a_), b_(other.b_), c_(other.c_), d_(other.d_), stretch_(other.stretch_)
{
    if (entry_ != nullptr) {
        ++entry_->second.count;
    }
}

Picture& Picture::operator=(const Picture& other)
{
    // Without this test, assigning a picture to itself would drop its own count first and could
    // delete the bitmap it is about to take.
    if (entry_ != other.entry_) {
        release();
        entry_ = other.entry_;
        if (entry_ != nullptr) {
            ++entry_->second.count;
        }
    }
    a_ = other.a_;
    b_ = other.b_;
    c_ = other.c_;
    d_ = other.d_;
    stretch_ = other.stretch_;
    return *this;
}

// The body runs before user_ is destroyed, so the cache's map still exists when the entry is given
// back.
Picture::~Picture() { release(); }

Picture::Picture(const String& archive_path, const String& name, bool stretch) : Picture(archive_path, name, stretch, 1)
{}

Picture::Picture(const String& archive_path, const String& name, bool stretch, int scale) : stretch_(stretch)
{
    // user_ was constructed before this body, so the map that intern searches exists.
    entry_ = PictureCache::intern(PictureKey{archive_path, name, scale});
    c_ = d_ = entry_->second.rep->size();
}

void Picture::release()
{
    PictureCache::release_entry(entry_);
    // Cleared so that a second release, or the destructor after an explicit one, does not count
    // down twice.
    entry_ = nullptr;
}

void Picture::set_key(const PictureKey& key)
{
    if (entry_ == nullptr) {
        entry_ = PictureCache::intern(key);
    }
}

PictureRep* Picture::rep() const { return entry_ != nullptr ? entry_->second.rep.get() : nullptr; }

// Only an entry whose bitmap failed to load makes this false.
bool Picture::is_ok() const { return entry_ == nullptr || rep()->is_loaded(); }

int Picture::scale() const { return entry_ != nullptr ? rep()->scale() : 1; }

Point Picture::size() const { return {d_.x - a_.x, d_.y - a_.y}; }

Point Picture::border_size() const { return {(b_.x - a_.x) + (d_.x - c_.x), (b_.y - a_.y) + (d_.y - c_.y)}; }

bool Picture::is_transparent_at(Point point, Point position, Point size) const
{
    if (rep() == nullptr) {
        return true;
    }
    return rep()->is_transparent_at(point, position, {position.x + size.x, position.y + size.y}, *this);
}

Colour Picture::color_at(Point point, Point position, Point size) const
{
    if (rep() == nullptr) {
        return {};
    }
    return rep()->color_at(point, position, {position.x + size.x, position.y + size.y}, *this);
}

Point Picture::map_to_source(Point point, Point position, Point bottom_right) const
{
    // The axes are mapped separately, so one coordinate can be -1 while the other is valid.
    return {map_nine_grid_axis(point.x, position.x, bottom_right.x, a_.x, b_.x, c_.x, d_.x, stretch_),
            map_nine_grid_axis(point.y, position.y, bottom_right.y, a_.y, b_.y, c_.y, d_.y, stretch_)};
}

namespace {

int scaled(int value, int scale)
{
    const double product = double(value) * scale;
    // Clamped while still a double, because converting an out-of-range double to int is undefined:
    // 2000000000 at scale 2 becomes 2147483647. The lower limit is written as a subtraction
    // because 2147483648 does not fit an int.
    return product >= 2147483647.0 ? 2147483647 : product <= -2147483648.0 ? -2147483647 - 1 : int(product);
}

bool is_blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

const char16_t* skip_blanks(const char16_t* first, const char16_t* last)
{
    while (first != last && is_blank(*first)) {
        ++first;
    }
    return first;
}

} // namespace

std::optional<const char16_t*> Picture::parse(const char16_t* first, const char16_t* last, const String& archive_path,
                                              int scale)
{
    void (Picture::*const setters[])(Point) = {&Picture::set_a, &Picture::set_b, &Picture::set_c, &Picture::set_d};
    // The order of the setters is the order of the points in the text. At scale 2 a third point of
    // 6 6 sets C to (12, 12).
    for (auto setter : setters) {
        const auto parsed = parse_point(first, last);
        if (!parsed) {
            return std::nullopt;
        }
        const Point p = parsed->point;
        (this->*setter)({scaled(p.x, scale), scaled(p.y, scale)});
        first = parsed->end;
    }
    first = skip_blanks(first, last);
    const char16_t* word_end = first;
    while (word_end != last && !is_blank(*word_end)) {
        ++word_end;
    }
    const bool stretch = word_end == first || *first == u's' || *first == u'S';
    const char16_t* name = skip_blanks(word_end, last);
    if (name == last) {
        return std::nullopt;
    }
    // Set only once a name was found, so a failed parse leaves the stretch flag and the bitmap
    // alone.
    stretch_ = stretch;
    // The name runs to the end of the text, inner and trailing blanks included. A picture that
    // already holds a bitmap keeps it and takes only the new corners and flag.
    set_key(PictureKey{archive_path, String(name, last), scale});
    return last;
}

bool Picture::is_mask_name(const String& name)
{
    const String stem = path_without_extension(path_file_name(name));
    // "button_1.png" has the stem "button_1" and counts as a mask; a stem of just "_1" is too
    // short.
    if (stem.size() < 3) {
        return false;
    }
    const String tail = stem.substr(stem.size() - 2);
    return tail == u"_1" || tail == u"_8";
}
