// A sky view without a main frame, for the layer tests and the redraw
// benchmark: a projection aimed as the redraw aims it, the frame's answers
// as plain values, and the drawing tools with a recording sky buffer.
#pragma once

#include "app/draw_tools.h"
#include "app/sky_view_state.h"

#include "platform/testing/recording_dc.h"
#include "sky/projection_constants.h"
#include "sky/sky_projection.h"

#include <cmath>

namespace sky_scene {

inline constexpr int kBufferWidth = 240;
inline constexpr int kBufferHeight = 270;
// The client area the view is laid out in (the buffer less its last rows).
inline constexpr int kClientHeight = 268;

struct Aim {
    double azimuth = 180.0;  // degrees from north through east
    double latitude = 52.0;  // degrees north
    double longitude = 13.0; // degrees east
};

// Scale from the zoom (the width when captions are on, else the height),
// centre of the client area, view and observer, and half extents sin(zoom).
// Returns the half extent.
inline double AimProjection(CSkyProjection& projection, const CSkyViewValues& view, const Aim& aim)
{
    const double s = std::sin(view.zoom * kProjectionDegToRad);
    const int size = view.grid.captions != 0 ? kBufferWidth : kClientHeight;
    projection.SetScreen(size / (2.0 * s), POINT{kBufferWidth / 2, kClientHeight / 2});
    projection.SetViewAndObserverDegrees(aim.azimuth, view.viewElevation, aim.latitude, aim.longitude,
                                         view.time.zoneHours, view.time.localTime);
    projection.halfWidth = s;
    projection.halfHeight = s;
    return s;
}

// Everything a layer draws with. The drawing tools' own sky buffer gives
// way to a recording one for the scene's lifetime.
struct Scene {
    platform::testing::RecordingDC sky{kBufferWidth, kBufferHeight};
    CDrawTools drawTools;
    HDC ownSkyDC = nullptr;
    CSkyProjection projection;
    CSkyViewValues view;

    Scene()
    {
        drawTools.Create(nullptr);
        ownSkyDC = drawTools.skyDC;
        drawTools.skyDC = sky.dc();
        SetBkMode(sky.dc(), TRANSPARENT);
        ClearSky();
    }
    ~Scene() { drawTools.skyDC = ownSkyDC; }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    const CDrawTools* tools() const { return &drawTools; }
    double Aim(const sky_scene::Aim& aim = {}) { return AimProjection(projection, view, aim); }
    void ClearSky()
    {
        const RECT all{0, 0, kBufferWidth, kBufferHeight};
        const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FillRect(sky.dc(), &all, black);
        DeleteObject(black);
        sky.clear();
    }
};

} // namespace sky_scene
