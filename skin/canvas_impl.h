// The drawing behind a Canvas: a device context that someone else owns and
// a stack of clip rectangles, the top one in force.
//
// Derived canvases (over 32-bit images) reuse the clip stack and drawing.
#pragma once

#include "skin/colour.h"

#include "runtime/point.h"

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

#include <vector>

class CanvasImpl {
public:
    // Clips to (origin, origin + size) at once. The device context is left
    // to its creator, who releases it after the canvas is gone.
    CanvasImpl(HDC hdc, Point origin, Point size);
    virtual ~CanvasImpl();
    CanvasImpl(const CanvasImpl&) = delete;
    CanvasImpl& operator=(const CanvasImpl&) = delete;

    HDC hdc() const { return hdc_; }
    // The clip in force.
    const RECT& clip() const { return clip_stack_.back(); }

    // Clips to the part of (position, position + size) inside the clip in
    // force; an empty part leaves nothing drawable until the matching pop.
    void push_clip(Point position, Point size);
    // Back to the clip before the last push. The first clip is never
    // dropped: a pop too many keeps it.
    void pop_clip();
    void apply_clip();

    void fill_rect(Point position, Point size, Colour colour);
    // The end point is not drawn.
    void draw_line(Point from, Point to, Colour colour);
    void set_pixel(Point point, Colour colour);

private:
    HDC hdc_;
    std::vector<RECT> clip_stack_;
};
