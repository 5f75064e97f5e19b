// Pens and brushes: the solid and null kinds the drawing code uses.
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pixel.h"

namespace platform::gdi {

// Style, width and colour are fixed at construction, so a pen selected into several DCs cannot
// change under them.
class Pen final : public GdiObject {
public:
    Pen(UINT style, int width, COLORREF colour)
        : GdiObject(ObjectKind::Pen), style_(style), width_(width), colour_(colour)
    {}

    bool draws() const { return style_ != PS_NULL; }
    // Swaps red and blue: the colour 0x000000FF, red, becomes the pixel 0x00FF0000.
    Pixel pixel() const { return pixel_from_colour(colour_); }
    LOGPEN describe() const { return LOGPEN{style_, POINT{width_, 0}, colour_}; }

private:
    UINT style_;
    LONG width_;
    COLORREF colour_;
};

class Brush final : public GdiObject {
public:
    Brush(UINT style, COLORREF colour) : GdiObject(ObjectKind::Brush), style_(style), colour_(colour) {}

    // Every style except BS_NULL counts as painting, and the colour is kept even when it does not.
    bool paints() const { return style_ != BS_NULL; }
    Pixel pixel() const { return pixel_from_colour(colour_); }
    LOGBRUSH describe() const { return LOGBRUSH{style_, colour_, 0}; }

private:
    UINT style_;
    COLORREF colour_;
};

} // namespace platform::gdi
