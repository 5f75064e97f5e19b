// The GPS satellites in view, drawn over the finished sky picture in the
// overlay buffer: a small picture at each satellite's azimuth and elevation
// with its PRN number to the right, when the Show options' satellites switch
// is on.
#pragma once

#include "app/draw_tools.h"
#include "app/masked_bitmap.h"

#include "gps/gps_position.h"
#include "gps/gps_satellite.h"
#include "platform/framework/gdi_wrappers.h"
#include "sky/sky_projection.h"

class CSatelliteOverlay {
public:
    static constexpr UINT kPicture = 1111;

    CSatelliteOverlay() = default;
    virtual ~CSatelliteOverlay() = default;
    CSatelliteOverlay(const CSatelliteOverlay&) = delete;
    CSatelliteOverlay& operator=(const CSatelliteOverlay&) = delete;

    // From the frame's WM_CREATE: the picture, keyed on the drawing tools'
    // colour 9, with the projection, the drawing tools and the GPS position
    // that the data object holds.
    void Load();
    // The same with the links given (tools may not be null).
    void Load(const CSkyProjection* projection, const CDrawTools* tools, const CGpsPosition* position);

    // The position object's satellites into dc (the overlay DC).
    void Draw(CDC* dc);
    void Draw(HDC dc);
    // These satellites into dc: those above the horizon and inside the view,
    // each label beside its picture even when it runs past the edge.
    void DrawSatellites(HDC dc, const CGpsSatellite* satellites, int count);

    const CMaskedBitmap& GetPicture() const { return picture_; }

private:
    CMaskedBitmap picture_;
    const CSkyProjection* projection_ = nullptr;
    const CDrawTools* tools_ = nullptr;
    const CGpsPosition* position_ = nullptr;
};
