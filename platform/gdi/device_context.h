// A device context: drawing state over one pixel store.
//
// A memory DC draws into the bitmap selected into it. A surface DC draws
// into a bitmap it does not own (the screen, or a window's store) through
// a device origin (the window's position in that bitmap) and a visible
// region (the window less its children and the windows above, in the
// bitmap's coordinates); the windowing layer creates surface DCs for
// GetDC, BeginPaint and the screen. Drawing is clipped by the visible
// region, the bitmap and the clip the caller selects, in that order.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"

#include <optional>
#include <vector>

namespace platform::gdi {

class Pen;
class Brush;
class Font;
class DrawingObserver;

class DeviceContext {
public:
    enum class Kind { Memory, Surface };

    // CreateCompatibleDC: a 1 x 1 monochrome bitmap selected.
    static DeviceContext* create_memory();
    // A DC over a bitmap owned by the caller; surface must outlive the DC.
    static DeviceContext* create_for_surface(Bitmap* surface, POINT origin, const RectangleSet& visible);
    // The live DC behind a handle, or null.
    static DeviceContext* from_handle(HDC handle) { return lookup_device_context(handle); }
    // DeleteDC and ReleaseDC: the DC's objects are deselected (and freed
    // if they were deleted meanwhile).
    static void destroy(DeviceContext* dc);

    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    Kind kind() const { return kind_; }

    // For the windowing layer: where the DC's (0, 0) lies in the surface,
    // and what of the surface it may draw on (surface coordinates).
    POINT origin() const { return origin_; }
    void set_origin(POINT origin);
    void set_visible_region(const RectangleSet& visible);
    // Changes the surface of a surface DC (the screen bitmap replaced).
    void set_surface(Bitmap* surface);

    // The bitmap drawn on (the selected bitmap or the surface).
    Bitmap* surface() const { return state_.bitmap; }

    // What may be drawn, in surface coordinates: the visible region (for a
    // surface DC) within the bitmap within the selected clip.
    const RectangleSet& device_clip();

    // Selection; each returns the object replaced, or null on failure.
    Pen* pen() const { return state_.pen; }
    Brush* brush() const { return state_.brush; }
    Font* font() const { return state_.font; }
    Pen* select(Pen* pen);
    Brush* select(Brush* brush);
    Font* select(Font* font);
    Bitmap* select(Bitmap* bitmap);

    COLORREF text_colour() const { return state_.text_colour; }
    COLORREF background_colour() const { return state_.background_colour; }
    int background_mode() const { return state_.background_mode; }
    COLORREF set_text_colour(COLORREF colour);
    COLORREF set_background_colour(COLORREF colour);
    int set_background_mode(int mode);

    POINT position() const { return state_.position; }
    void set_position(POINT position) { state_.position = position; }

    // The selected clip in the DC's coordinates, if any.
    const std::optional<RectangleSet>& clip() const { return state_.clip; }
    void set_clip(std::optional<RectangleSet> clip);

    int save();
    bool restore(int level);

    // Told of each drawing call on this DC (see drawing_observer.h); not
    // owned, null for none.
    DrawingObserver* observer() const { return observer_; }
    void set_observer(DrawingObserver* observer) { observer_ = observer; }

private:
    struct State {
        Pen* pen = nullptr;
        Brush* brush = nullptr;
        Font* font = nullptr;
        Bitmap* bitmap = nullptr;
        COLORREF text_colour = 0;
        COLORREF background_colour = 0xFFFFFF;
        int background_mode = OPAQUE;
        POINT position{0, 0};
        std::optional<RectangleSet> clip;
    };

    DeviceContext(Kind kind, Bitmap* bitmap, POINT origin, std::optional<RectangleSet> visible);
    ~DeviceContext();
    void use_all(const State& state);
    void release_all(const State& state);
    template <class T>
    T* swap_in(T*& slot, T* object);

    Kind kind_;
    POINT origin_;
    std::optional<RectangleSet> visible_;
    State state_;
    std::vector<State> saved_;
    RectangleSet device_clip_;
    bool device_clip_valid_ = false;
    DrawingObserver* observer_ = nullptr;
};

// The stock objects a new DC starts with.
Pen* stock_pen(int index);
Brush* stock_brush(int index);
Font* stock_font(int index);
Bitmap* stock_bitmap();

// The screen's size, for GetDeviceCaps (the windowing layer may change it).
SIZE screen_size();
void set_screen_size(SIZE size);
// The screen's dots per inch (LOGPIXELSX and LOGPIXELSY): 96, or 192 as on
// the handheld's double-density screens when a test asks for it.
int screen_dpi();
void set_screen_dpi(int dotsPerInch);

} // namespace platform::gdi
