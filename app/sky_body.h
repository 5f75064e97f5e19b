// One solid body of the solar system as the sky objects layer holds it.
#pragma once

#include "platform/base/colour.h"
#include "platform/framework/cstring.h"
#include "sky/vec3.h"

struct CSkyBody {
    double ra = 0.0;     // right ascension, radians, at the last update
    double dec = 0.0;    // declination, radians
    Vec3 vector{};       // unit vector of (ra, dec)
    int shown = 1;       // 1: computed, drawn and found; 0: left out
    COLORREF colour = 0; // disc, outline and label
    int radius = 0;      // disc radius, pixels
    CString name;
};
