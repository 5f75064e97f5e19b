/*
 * Keeps the drawing state of a DC and works out where it may draw. The current state holds one use
 * of each selected object, and save() stacks copies that hold uses of their own. The clip is
 * cached: setters that change the origin, visible region, surface, bitmap or selected clip mark it
 * stale, and device_clip() rebuilds it on the next request. The rest makes the stock objects on
 * first demand; new DCs start with some of them.
 */
#include "platform/gdi/device_context.h"

#include <atomic>

#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"

namespace platform::gdi {
namespace {

SIZE g_screen_size{240, 320};
std::atomic<int> g_screen_dpi{96};

template <class T>
void use(T* object)
{
    if (object != nullptr) {
        object->add_use();
    }
}

template <class T>
void release(T* object)
{
    if (object != nullptr) {
        object->release_use();
    }
}

} // namespace

SIZE screen_size() { return g_screen_size; }
void set_screen_size(SIZE size) { g_screen_size = size; }
int screen_dpi() { return g_screen_dpi; }
void set_screen_dpi(int dotsPerInch) { g_screen_dpi = dotsPerInch; }

DeviceContext::DeviceContext(Kind kind, Bitmap* bitmap, POINT origin, std::optional<RectangleSet> visible)
    : kind_(kind), origin_(origin), visible_(std::move(visible))
{
    state_.pen = stock_pen(BLACK_PEN);
    state_.brush = stock_brush(WHITE_BRUSH);
    state_.font = stock_font(SYSTEM_FONT);
    state_.bitmap = bitmap;
    use_all(state_);
    // A surface is shared by the DCs over it; only a memory DC owns its
    // bitmap's selection.
    if (kind == Kind::Memory && bitmap != nullptr && !bitmap->is_stock()) {
        bitmap->set_selected_into(this);
    }
    register_device_context(this);
}

DeviceContext::~DeviceContext()
{
    unregister_device_context(this);
    // The mark is cleared while this DC still holds a use, since the bitmap may be gone after
    // release_all.
    if (state_.bitmap != nullptr && state_.bitmap->selected_into() == this) {
        state_.bitmap->set_selected_into(nullptr);
    }
    for (const State& saved : saved_) {
        release_all(saved);
    }
    release_all(state_);
}

DeviceContext* DeviceContext::create_memory()
{
    // A memory DC starts on the shared stock bitmap, 1 by 1 and monochrome, until another is
    // selected.
    return new DeviceContext(Kind::Memory, stock_bitmap(), POINT{0, 0}, std::nullopt);
}

DeviceContext* DeviceContext::create_for_surface(Bitmap* surface, POINT origin, const RectangleSet& visible)
{
    return new DeviceContext(Kind::Surface, surface, origin, visible);
}

void DeviceContext::destroy(DeviceContext* dc) { delete dc; }

void DeviceContext::use_all(const State& state)
{
    use(state.pen);
    use(state.brush);
    use(state.font);
    use(state.bitmap);
}

void DeviceContext::release_all(const State& state)
{
    release(state.pen);
    release(state.brush);
    release(state.font);
    release(state.bitmap);
}

void DeviceContext::set_origin(POINT origin)
{
    origin_ = origin;
    device_clip_valid_ = false;
}

void DeviceContext::set_visible_region(const RectangleSet& visible)
{
    visible_ = visible;
    device_clip_valid_ = false;
}

void DeviceContext::set_surface(Bitmap* surface)
{
    // A memory DC changes its bitmap through select, which keeps the selection mark.
    if (kind_ != Kind::Surface) {
        return;
    }
    // Each slot takes its use of the new surface before giving up the old one, so setting the same
    // surface again cannot drop its last use. Saved states move too, or restore() would bring back
    // the old surface.
    use(surface);
    for (State& saved : saved_) {
        use(surface);
        release(saved.bitmap);
        saved.bitmap = surface;
    }
    release(state_.bitmap);
    state_.bitmap = surface;
    device_clip_valid_ = false;
}

const RectangleSet& DeviceContext::device_clip()
{
    if (!device_clip_valid_) {
        RECT bounds{0, 0, 0, 0};
        if (state_.bitmap != nullptr) {
            bounds = RECT{0, 0, state_.bitmap->width(), state_.bitmap->height()};
        }
        // The visible region is already in bitmap coordinates; the selected clip is not, and moves
        // with the origin. With origin (10, 20), a clip of (0, 0, 50, 50) becomes (10, 20, 60,
        // 70). Cutting to the bitmap's bounds is what lets the blits reach pixels without checks.
        device_clip_ = visible_ ? *visible_ : RectangleSet(bounds);
        device_clip_.intersect(bounds);
        if (state_.clip) {
            RectangleSet selected = *state_.clip;
            selected.offset(origin_.x, origin_.y);
            device_clip_.intersect(selected);
        }
        device_clip_valid_ = true;
    }
    return device_clip_;
}

template <class T>
T* DeviceContext::swap_in(T*& slot, T* object)
{
    T* previous = slot;
    // Use comes before release, so that reselecting the object already in the slot cannot drop its
    // last use.
    use(object);
    slot = object;
    // The previous object stays alive for the caller to reselect or
    // delete, unless it was deleted meanwhile.
    release(previous);
    return previous;
}

Pen* DeviceContext::select(Pen* pen) { return pen == nullptr ? nullptr : swap_in(state_.pen, pen); }
Brush* DeviceContext::select(Brush* brush) { return brush == nullptr ? nullptr : swap_in(state_.brush, brush); }
Font* DeviceContext::select(Font* font) { return font == nullptr ? nullptr : swap_in(state_.font, font); }

Bitmap* DeviceContext::select(Bitmap* bitmap)
{
    if (bitmap == nullptr || kind_ != Kind::Memory) {
        return nullptr;
    }
    // A bitmap marked by another DC is refused, and this DC keeps the one it has. The stock bitmap
    // is exempt because new memory DCs share it.
    if (!bitmap->is_stock() && bitmap->selected_into() != nullptr && bitmap->selected_into() != this) {
        return nullptr;
    }
    Bitmap* previous = state_.bitmap;
    // The old mark goes before the new one is set. In the other order, reselecting the same bitmap
    // would leave it unmarked.
    if (previous != nullptr && previous->selected_into() == this) {
        previous->set_selected_into(nullptr);
    }
    if (!bitmap->is_stock()) {
        bitmap->set_selected_into(this);
    }
    device_clip_valid_ = false;
    return swap_in(state_.bitmap, bitmap);
}

COLORREF DeviceContext::set_text_colour(COLORREF colour)
{
    COLORREF previous = state_.text_colour;
    // Keeps the three colour bytes and drops the top one.
    state_.text_colour = colour & 0xFFFFFF;
    return previous;
}

COLORREF DeviceContext::set_background_colour(COLORREF colour)
{
    COLORREF previous = state_.background_colour;
    state_.background_colour = colour & 0xFFFFFF;
    return previous;
}

int DeviceContext::set_background_mode(int mode)
{
    // An unknown mode changes nothing and returns 0.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    int previous = state_.background_mode;
    state_.background_mode = mode;
    return previous;
}

void DeviceContext::set_clip(std::optional<RectangleSet> clip)
{
    state_.clip = std::move(clip);
    device_clip_valid_ = false;
}

int DeviceContext::save()
{
    // The stacked copy needs uses of its own. The level returned counts from 1.
    use_all(state_);
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::restore(int level)
{
    int count = static_cast<int>(saved_.size());
    if (level < 0) {
        // A negative level counts back from the newest: with 3 saved, -1 gives 3 and -3 gives 1.
        // Level 0 is refused.
        level = count + 1 + level;
    }
    if (level < 1 || level > count) {
        return false;
    }
    Bitmap* current = state_.bitmap;
    // States above the level are discarded along with their uses.
    while (static_cast<int>(saved_.size()) > level) {
        release_all(saved_.back());
        saved_.pop_back();
    }
    release_all(state_);
    // The saved state's uses pass to the current one, so popping the entry releases nothing.
    state_ = std::move(saved_.back());
    saved_.pop_back();
    if (current != state_.bitmap) {
        if (current != nullptr && current->selected_into() == this) {
            current->set_selected_into(nullptr);
        }
        if (state_.bitmap != nullptr && !state_.bitmap->is_stock()) {
            state_.bitmap->set_selected_into(this);
        }
    }
    device_clip_valid_ = false;
    return true;
}

// Stock objects: made once, never freed.
namespace {

template <class T>
T* make_stock(T* object)
{
    object->mark_stock();
    return GdiObject::publish(object);
}

struct StockObjects {
    Pen* white_pen = make_stock(new Pen(PS_SOLID, 0, RGB(255, 255, 255)));
    Pen* black_pen = make_stock(new Pen(PS_SOLID, 0, RGB(0, 0, 0)));
    Pen* null_pen = make_stock(new Pen(PS_NULL, 0, 0));
    Brush* white_brush = make_stock(new Brush(BS_SOLID, RGB(255, 255, 255)));
    Brush* light_grey_brush = make_stock(new Brush(BS_SOLID, RGB(192, 192, 192)));
    Brush* grey_brush = make_stock(new Brush(BS_SOLID, RGB(128, 128, 128)));
    Brush* dark_grey_brush = make_stock(new Brush(BS_SOLID, RGB(64, 64, 64)));
    Brush* black_brush = make_stock(new Brush(BS_SOLID, RGB(0, 0, 0)));
    Brush* null_brush = make_stock(new Brush(BS_NULL, 0));
    Font* system_font = make_stock(new Font(system_logical_font(FW_BOLD)));
    Font* gui_font = make_stock(new Font(system_logical_font(FW_NORMAL)));
    Bitmap* bitmap = make_stock(Bitmap::create_monochrome(1, 1));

    static LOGFONTW system_logical_font(LONG weight)
    {
        LOGFONTW font{};
        // A negative height asks for a character height; a positive one would mean the cell
        // height.
        font.lfHeight = -12;
        font.lfWeight = weight;
        const char16_t face[] = u"Tahoma";
        // Copies the terminating 0 too, unit by unit, as the face field's character type need not
        // be char16_t.
        for (std::size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) {
            font.lfFaceName[i] = face[i];
        }
        return font;
    }
};

StockObjects& stock()
{
    // Built on the first call, once even with several threads, and never destroyed, so DCs that
    // end during program exit can still release stock objects.
    static StockObjects* objects = new StockObjects;
    return *objects;
}

} // namespace

Pen* stock_pen(int index)
{
    // An index of another kind, such as a brush's, gives null.
    switch (index) {
    case WHITE_PEN: return stock().white_pen;
    case BLACK_PEN: return stock().black_pen;
    case NULL_PEN: return stock().null_pen;
    default: return nullptr;
    }
}

Brush* stock_brush(int index)
{
    switch (index) {
    case WHITE_BRUSH: return stock().white_brush;
    case LTGRAY_BRUSH: return stock().light_grey_brush;
    case GRAY_BRUSH: return stock().grey_brush;
    case DKGRAY_BRUSH: return stock().dark_grey_brush;
    case BLACK_BRUSH: return stock().black_brush;
    case NULL_BRUSH: return stock().null_brush;
    default: return nullptr;
    }
}

Font* stock_font(int index)
{
    switch (index) {
    case SYSTEM_FONT: return stock().system_font;
    case DEFAULT_GUI_FONT: return stock().gui_font;
    default: return nullptr;
    }
}

Bitmap* stock_bitmap() { return stock().bitmap; }

} // namespace platform::gdi
