// The painting context handed to every paint operation of the library: a
// device context with a stack of clip rectangles.
//
// Every push_clip is paired with a pop_clip by the same painter.
#pragma once

#include "skin/canvas_impl.h"
#include "skin/colour.h"

#include "runtime/point.h"

#include "platform/base/handles.h"

#include <memory>

class Canvas {
public:
    explicit Canvas(std::unique_ptr<CanvasImpl> impl);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // For the library's own drawing (pictures, fonts, 32-bit images).
    HDC hdc() const { return impl_->hdc(); }
    CanvasImpl& impl() const { return *impl_; }

    void push_clip(Point position, Point size) { impl_->push_clip(position, size); }
    void pop_clip() { impl_->pop_clip(); }
    void fill_rect(Point position, Point size, Colour colour) { impl_->fill_rect(position, size, colour); }
    void draw_line(Point from, Point to, Colour colour) { impl_->draw_line(from, to, colour); }
    void set_pixel(Point point, Colour colour) { impl_->set_pixel(point, colour); }

private:
    std::unique_ptr<CanvasImpl> impl_;
};
