// Table sine and cosine for the per-object path of the projection, and a
// small cache of projected results keyed by (right ascension, declination).
#pragma once

#include "platform/base/geometry.h"
#include "sky/vec3.h"

class CTrigTable {
public:
    CTrigTable();

    // Linear interpolation in a table of step pi/2000 (shortened pi); the
    // error against the library sine stays below 4e-7. A NaN or infinite
    // argument gives NaN.
    double Sin(double x) const;
    double Cos(double x) const;

    // 1 and the stored results when the slot of (ra, dec) holds exactly these
    // keys, else 0.
    int FindCached(double ra, double dec, Vec3& view, Vec3& horizontal, POINT& screen) const;
    void StoreCached(double ra, double dec, Vec3 view, Vec3 horizontal, POINT screen);

    // Each compares its arguments with the values the cache was filled
    // under; when any differs, stores them and empties the cache.
    void SetViewKey(double azimuth, double elevation);
    void SetObserverKey(double latitude, double siderealAngle);
    void SetScreenKey(double scale, POINT centre);
    void ClearCache();

    static constexpr int kSlotCount = 24;
    static constexpr int kSineTableSize = 2002;

private:
    struct Slot {
        int valid;
        double ra;
        double dec;
        Vec3 view;
        Vec3 horizontal;
        POINT screen;
    };

    static int SlotIndex(double ra, double dec);

    Slot slots_[kSlotCount];
    double sine_[kSineTableSize];
    double latitude_;
    double siderealAngle_;
    double viewAzimuth_;
    double viewElevation_;
    double scale_;
    POINT centre_;
};
