// The sky view's projection: equatorial -> horizontal -> view frames and an
// orthographic projection of the view frame onto the screen.
//
// Frames (unit vectors): equatorial (cos ra cos dec, -sin ra cos dec,
// sin dec); horizontal x north, y east, z zenith, azimuth from the north
// through the east; view x along the line of sight, y to the right of the
// screen, z up. All angles in radians, with the shortened pi of
// projection_constants.h.
#pragma once

#include "platform/base/geometry.h"
#include "platform/framework/ctime.h"
#include "sky/coord_pair.h"
#include "sky/rotation_matrix.h"
#include "sky/trig_table.h"
#include "sky/vec3.h"

class CSkyProjection {
public:
    CSkyProjection();

    // Set-up. Each call that changes a value it was last given (exact
    // comparison) raises the dirty flag.
    void SetScreen(double scale, POINT centre);
    void SetView(double azimuth, double elevation);
    void SetObserverFrame(double latitude, double siderealAngle);
    void SetObserver(double latitudeDeg, double longitudeDeg, double zoneHours, CTime localTime);
    void SetViewAndObserver(double azimuth, double elevation, double latitude, double longitude, double zoneHours,
                            CTime localTime);
    void SetViewDegrees(double azimuthDeg, double elevationDeg);
    void SetViewAndObserverDegrees(double azimuthDeg, double elevationDeg, double latitudeDeg, double longitudeDeg,
                                   double zoneHours, CTime localTime);
    // The apparent sidereal time of universal time (the local date and time
    // fields of localTime less the zone hours, fractions included) as an
    // angle, plus the east longitude; not folded.
    double LocalSiderealAngle(CTime localTime, double zoneHours, double longitude) const;
    // The moment (Julian Day) whose mean equator the catalogue's J2000.0
    // directions are precessed to; SetObserver sets it to its universal time.
    // J2000.0 until first set.
    void SetCatalogueEpoch(double jd);

    // The observer last set: geodetic latitude and local sidereal angle,
    // radians.
    double ObserverLatitude() const { return cachedLatitude_; }
    double ObserverSiderealAngle() const { return cachedSiderealAngle_; }

    int IsDirty() const;
    void SetDirty(int value);

    // Vectors. SphericalToVector uses the table sine and cosine: with
    // (ra, dec) it gives the equatorial vector, with (-azimuth, elevation)
    // the horizontal one.
    Vec3 SphericalToVector(double longitude, double latitude) const;
    static Vec3 HorizontalToVector(double azimuth, double elevation);
    // Right ascension in (0, 2 pi]: (1, 0, 0) gives 2 pi. 0 at the poles.
    static CoordPair VectorToEquatorial(Vec3 v);
    // Azimuth in [0, 2 pi). 0 at the zenith and nadir.
    static CoordPair VectorToHorizontal(Vec3 v);

    // Projection. The vector outputs, when given, receive the intermediate
    // view and horizontal vectors for the visibility tests.
    POINT ViewToScreen(Vec3 view) const;
    Vec3 ScreenToView(POINT p) const;
    POINT EquatorialToScreen(double ra, double dec, Vec3* view = nullptr, Vec3* horizontal = nullptr) const;
    POINT VectorToScreen(Vec3 equatorial, Vec3* view = nullptr, Vec3* horizontal = nullptr) const;
    // Catalogue directions (J2000.0, as the star catalogue and the
    // constellation figures hold them) on the mean equator of the epoch.
    Vec3 CatalogueToDate(Vec3 j2000) const;
    CoordPair CatalogueToDate(double ra, double dec) const;
    Vec3 DateToCatalogue(Vec3 ofDate) const;
    // VectorToScreen of a catalogue direction: the precession is folded into
    // the observer's matrix, so it costs nothing per direction.
    POINT CatalogueVectorToScreen(Vec3 j2000, Vec3* view = nullptr, Vec3* horizontal = nullptr) const;
    POINT HorizontalToScreen(double azimuth, double elevation, Vec3* view = nullptr, Vec3* horizontal = nullptr) const;
    CoordPair EquatorialToHorizontal(double ra, double dec) const;
    Vec3 HorizontalToView(double azimuth, double elevation) const;
    CoordPair ScreenToEquatorial(POINT p) const;
    CoordPair ScreenToHorizontal(POINT p) const;
    CoordPair ViewPlaneToEquatorial(double y, double z) const;

    // Visibility: in front of the observer and inside the view, and for
    // IsVisible also above the horizon.
    bool IsVisible(Vec3 view, Vec3 horizontal) const;
    bool IsOnScreen(Vec3 view) const;

    // Clips the segment w1-w2 (view vectors, with their horizontal vectors
    // h1, h2) to the visible region. 0: nothing to draw; 1: draw s1-s2, the
    // visible end first. plane: 0 when not cut, else the code of the plane
    // that cut it (3 right, 1 left, 2 top, 4 bottom, 6 behind, 5 horizon).
    int ClipSegment(POINT& s1, POINT& s2, int& plane, Vec3 w1, Vec3 h1, Vec3 w2, Vec3 h2) const;

private:
    double cachedLatitude_;
    double cachedSiderealAngle_;
    double cachedViewAzimuth_;
    double cachedViewElevation_;
    double cachedScale_;
    POINT cachedCentre_;
    int dirty_;
    CTrigTable trig_;
    double scale_ = 0.0;
    POINT centre_{0, 0};
    Matrix3 equatorialToHorizontal_; // M1
    Matrix3 horizontalToView_;       // M2
    Matrix3 horizontalToEquatorial_; // M1 transposed
    Matrix3 viewToHorizontal_;       // M2 transposed
    double cachedEpoch_;
    Matrix3 catalogueToDate_;       // precession J2000.0 -> epoch
    Matrix3 dateToCatalogue_;       // its transpose
    Matrix3 catalogueToHorizontal_; // M1 x precession

public:
    // Half the visible width and height of the view plane, in units of the
    // unit sphere; written by the owner before projecting. Not set-up
    // values: writing them leaves the dirty flag alone.
    double halfWidth = 0.0;
    double halfHeight = 0.0;
};
