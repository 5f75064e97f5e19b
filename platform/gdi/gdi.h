// The drawing interface of the platform: device contexts, bitmaps, pens,
// brushes, shapes, blits, clipping, fonts and text.
#pragma once

#include "platform/gdi/gdi_blit.h"
#include "platform/gdi/gdi_clip.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_shapes.h"
#include "platform/gdi/gdi_text.h"
#include "platform/gdi/gdi_types.h"
