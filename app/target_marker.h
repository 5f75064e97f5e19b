// The marker of the object last identified or found: a picture over the
// object in the overlay buffer, following it as the view turns. A Moon
// target is recomputed for the Time settings on each draw; a constellation
// target draws nothing (its figure is highlighted instead).
#pragma once

#include "app/masked_bitmap.h"
#include "app/sky_objects.h"

#include "platform/framework/gdi_wrappers.h"
#include "sky/sky_projection.h"
#include "sky/vec3.h"

class CTargetMarker {
public:
    static constexpr UINT kPicture = 1102;
    // Target kinds.
    static constexpr int kStar = 1;
    static constexpr int kBody = 2;
    static constexpr int kConstellation = 3;
    // The Moon's body slot.
    static constexpr int kMoonSlot = 1;

    CTargetMarker() = default;
    virtual ~CTargetMarker() = default;
    CTargetMarker(const CTargetMarker&) = delete;
    CTargetMarker& operator=(const CTargetMarker&) = delete;

    // The projection and the sky objects (for the Moon) that Set, Draw and
    // GetAzEl use; until linked, those the data object holds.
    void Link(const CSkyProjection* projection, CSkyObjects* skyObjects);

    // The picture keyed on RGB(8,8,8), with DCs compatible with dc.
    void Load(CDC* dc, UINT resourceId);
    void Load(HDC dc, UINT resourceId);

    // Marks (ra, dec), radians, on the equator of date: kind 1 star, 2 solid
    // body (index 1 the Moon), 3 constellation figure. The azimuth and
    // elevation of this moment are kept.
    void Set(double ra, double dec, int kind, int index);
    void Clear() { set = 0; }

    // The picture centred on the target when it is visible.
    void Draw(CDC* dc, CSkyProjection* projection);
    void Draw(HDC dc, const CSkyProjection* projection);

    // Radians: the azimuth and elevation kept at Set, or the Moon's now.
    void GetAzEl(double* azimuth, double* elevation);

    bool IsSet() const { return set != 0; }

    CMaskedBitmap picture;
    int halfWidth = 0;
    int halfHeight = 0;
    int set = 0;
    // 0 when the target is set; the main frame sets it to 1 whenever the
    // view direction changes.
    int moved = 0;
    int kind = 0;
    int index = 0;
    double ra = 0.0;
    double dec = 0.0;
    double azimuth = 0.0;
    double elevation = 0.0;
    Vec3 vector{0.0, 0.0, 0.0};

private:
    const CSkyProjection* Projection() const;
    CSkyObjects* SkyObjects() const;
    // A Moon target takes the Moon's position for the Time settings.
    void RefreshMoon();
    void StorePosition(double newRa, double newDec);
    // Where the picture goes: a star target's catalogue direction precessed
    // to the projection's moment, else the stored vector.
    Vec3 VectorOfDate(const CSkyProjection& projection) const;

    const CSkyProjection* projection_ = nullptr;
    CSkyObjects* skyObjects_ = nullptr;
};
