// What a layer of the sky view draws with: the projection, the drawing
// tools (the sky DC, pens, fonts, colours) and the main frame's view state.
// None is owned; all must outlive the layer's draws.
#pragma once

#include "app/draw_tools.h"
#include "app/sky_view_state.h"

#include "sky/sky_projection.h"

struct CSkyLayerLinks {
    CSkyProjection* projection = nullptr;
    const CDrawTools* tools = nullptr;
    const CSkyViewState* view = nullptr;

    // The projection and the drawing tools that the main frame registered
    // with the data object.
    static CSkyLayerLinks FromAppData(const CSkyViewState* frame);

    // Every link there, and a sky DC to draw into.
    bool IsComplete() const { return projection && tools && view && tools->skyDC; }
};
