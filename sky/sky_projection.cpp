/*
 * Projects sky directions orthographically onto the screen and turns screen points back into
 * directions. Unit vectors pass from equatorial to horizontal and then to view axes, whose x is
 * the line of sight, y points right and z up; ViewToScreen drops x and scales the rest, and the
 * way back uses the transposed matrices. SetScreen, SetView and SetObserver fill the shared scale
 * and matrices and must run before a projection. A changed set-up raises dirty_, which stays up
 * until SetDirty lowers it.
 */
#include "sky/sky_projection.h"

#include <cmath>

#include "sky/clamped_trig.h"
#include "sky/precession_matrix.h"
#include "sky/projection_constants.h"
#include "sky/saturating_truncate.h"
#include "sky/sidereal_time.h"
#include "sky/universal_time.h"

namespace {

constexpr double kSentinelAngle = 100.0;
constexpr POINT kSentinelCentre{1000, 1000};
constexpr double kJ2000 = 2451545.0;
// Matches the starting epoch J2000.0, where the precession is no rotation at all.
constexpr Matrix3 kIdentity{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
// A horizontal z at or below this counts as under the horizon.
constexpr double kHorizonEpsilon = 1e-6;
// Screen offsets are kept within this many pixels of the centre, so that a
// direction projected with an absurd scale (or a NaN) still gives a defined
// point and the sum with the centre cannot overflow.
constexpr double kMaxScreenOffset = 1073741824.0; // 2^30

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Caches the pair (a, b) and raises dirty when it differs from the cached one.
void CacheSetUpPair(double& cachedA, double& cachedB, double a, double b, int& dirty)
{
    if (a == cachedA && b == cachedB)
        return;
    dirty = 1;
    cachedA = a;
    cachedB = b;
}

LONG ScreenOffset(double pixels)
{
    // A NaN fails both comparisons and reaches SaturatingTruncate, which makes it 0. Truncation is
    // toward zero, so 10.7 gives 10 and -10.7 gives -10.
    if (pixels > kMaxScreenOffset)
        pixels = kMaxScreenOffset;
    if (pixels < -kMaxScreenOffset)
        pixels = -kMaxScreenOffset;
    return SaturatingTruncate(pixels);
}

// acos(x / sqrt(x^2 + y^2)) in [0, pi], or 0 when the horizontal component
// is zero (a pole), where the angle is undefined.
double AngleFromX(Vec3 v)
{
    double horizontal = std::sqrt(v.x * v.x + v.y * v.y);
    if (horizontal == 0.0)
        return 0.0;
    return AcosClamped(v.x / horizontal);
}

// asin(z / |v|), or 0 for the zero vector.
double AngleFromPlane(Vec3 v)
{
    double length = Vec3Length(v);
    if (length == 0.0)
        return 0.0;
    return AsinClamped(v.z / length);
}

// VectorToEquatorial asks this first, since the 0 that AngleFromX gives for a pole would otherwise
// come out as a right ascension of 2 pi.
bool IsPole(Vec3 v) { return v.x * v.x + v.y * v.y == 0.0; }

// One clipping plane n.X + k = 0 of ClipSegment.
struct ClipPlane {
    int code;
    Vec3 normal;
    double offset;
    bool onHorizontal; // tested on the horizontal segment instead of the view one
};

} // namespace

// The zeroed matrices send each vector to zero, and so to the screen centre, until SetView and
// SetObserverFrame have filled them.
CSkyProjection::CSkyProjection()
    : cachedLatitude_(kSentinelAngle), cachedSiderealAngle_(kSentinelAngle), cachedViewAzimuth_(kSentinelAngle),
      cachedViewElevation_(kSentinelAngle), cachedScale_(0.0), cachedCentre_(kSentinelCentre),
      dirty_(1), equatorialToHorizontal_{}, horizontalToView_{}, horizontalToEquatorial_{}, viewToHorizontal_{},
      cachedEpoch_(kJ2000), catalogueToDate_(kIdentity), dateToCatalogue_(kIdentity), catalogueToHorizontal_{}
{}

void CSkyProjection::SetScreen(double scale, POINT centre)
{
    if (scale != cachedScale_ || !SamePoint(centre, cachedCentre_)) {
        dirty_ = 1;
        cachedScale_ = scale;
        cachedCentre_ = centre;
    }
    scale_ = scale;
    centre_ = centre;
    trig_.SetScreenKey(scale, centre);
}

void CSkyProjection::SetView(double azimuth, double elevation)
{
    CacheSetUpPair(cachedViewAzimuth_, cachedViewElevation_, azimuth, elevation, dirty_);
    // The first column of this product is (cos az cos el, sin az cos el, sin el), so the view's x
    // axis is the line of sight in horizontal axes. As a rotation its inverse is its transpose.
    Matrix3 c = MultiplyMatrices(RotationZ(-azimuth), RotationY(-elevation));
    horizontalToView_ = Transpose(c);
    viewToHorizontal_ = c;
    trig_.SetViewKey(azimuth, elevation);
}

void CSkyProjection::SetObserverFrame(double latitude, double siderealAngle)
{
    CacheSetUpPair(cachedLatitude_, cachedSiderealAngle_, latitude, siderealAngle, dirty_);
    // Horizontal x points north, y east and z to the zenith. The celestial pole (0, 0, 1) becomes
    // (cos latitude, 0, sin latitude), and a star with ra equal to the sidereal angle and dec
    // equal to the latitude becomes (0, 0, 1).
    equatorialToHorizontal_ =
        MultiplyMatrices(RotationY(kProjectionHalfPi - latitude), RotationZ(kProjectionPi - siderealAngle));
    horizontalToEquatorial_ = Transpose(equatorialToHorizontal_);
    // Rebuilt here as well as in SetCatalogueEpoch, because the product goes stale when either of
    // its factors changes.
    catalogueToHorizontal_ = MultiplyMatrices(equatorialToHorizontal_, catalogueToDate_);
    trig_.SetObserverKey(latitude, siderealAngle);
}

void CSkyProjection::SetCatalogueEpoch(double jd)
{
    // Once per moment: redraws of an unchanged moment reuse the matrix.
    if (jd == cachedEpoch_)
        return;
    dirty_ = 1;
    cachedEpoch_ = jd;
    catalogueToDate_ = CatalogueToDateMatrix(jd);
    dateToCatalogue_ = Transpose(catalogueToDate_);
    catalogueToHorizontal_ = MultiplyMatrices(equatorialToHorizontal_, catalogueToDate_);
}

void CSkyProjection::SetObserver(double latitudeDeg, double longitudeDeg, double zoneHours, CTime localTime)
{
    // The angle and the epoch come from the same universal time, so the sky's rotation and the
    // precession belong to one moment.
    double angle = LocalSiderealAngle(localTime, zoneHours, longitudeDeg * kProjectionDegToRad);
    SetCatalogueEpoch(UniversalTimeJd(localTime, zoneHours));
    SetObserverFrame(latitudeDeg * kProjectionDegToRad, angle);
}

void CSkyProjection::SetViewAndObserver(double azimuth, double elevation, double latitude, double longitude,
                                        double zoneHours, CTime localTime)
{
    SetView(azimuth, elevation);
    // SetObserver takes degrees and converts them back to radians itself.
    SetObserver(latitude * kProjectionRadToDeg, longitude * kProjectionRadToDeg, zoneHours, localTime);
}

void CSkyProjection::SetViewDegrees(double azimuthDeg, double elevationDeg)
{
    SetView(azimuthDeg * kProjectionDegToRad, elevationDeg * kProjectionDegToRad);
}

void CSkyProjection::SetViewAndObserverDegrees(double azimuthDeg, double elevationDeg, double latitudeDeg,
                                               double longitudeDeg, double zoneHours, CTime localTime)
{
    SetViewDegrees(azimuthDeg, elevationDeg);
    SetObserver(latitudeDeg, longitudeDeg, zoneHours, localTime);
}

double CSkyProjection::LocalSiderealAngle(CTime localTime, double zoneHours, double longitude) const
{
    // Longitude is in radians, positive to the east. The sum is not folded: 23 h with longitude 1
    // gives about 7.02, which is harmless to the sine and cosine of RotationZ.
    return GreenwichApparentSiderealTime(UniversalTimeJd(localTime, zoneHours)) * kProjectionHoursToRad + longitude;
}

int CSkyProjection::IsDirty() const { return dirty_; }

void CSkyProjection::SetDirty(int value) { dirty_ = value; }

Vec3 CSkyProjection::SphericalToVector(double longitude, double latitude) const
{
    double cosLatitude = trig_.Cos(latitude);
    // The y axis is reversed, y = -sin(longitude) cos(latitude), as the equatorial matrices
    // expect. VectorToEquatorial undoes the reversal.
    return {trig_.Cos(longitude) * cosLatitude, trig_.Sin(-longitude) * cosLatitude, trig_.Sin(latitude)};
}

Vec3 CSkyProjection::HorizontalToVector(double azimuth, double elevation)
{
    return {std::cos(azimuth) * std::cos(elevation), std::sin(azimuth) * std::cos(elevation), std::sin(elevation)};
}

CoordPair CSkyProjection::VectorToEquatorial(Vec3 v)
{
    double dec = AngleFromPlane(v);
    if (IsPole(v))
        return {0.0, dec};
    // AngleFromX loses the sign of y, so the next step restores the full circle and the return
    // reverses it for the mirrored y axis. For (0, -1, 0) the angle is pi/2, then 3 pi/2, and the
    // right ascension is pi/2. A direction at right ascension 0 off the pole comes out as 2 pi.
    double a = AngleFromX(v);
    if (v.y < 0.0)
        a = kProjectionTwoPi - a;
    return {kProjectionTwoPi - a, dec};
}

CoordPair CSkyProjection::VectorToHorizontal(Vec3 v)
{
    double elevation = AngleFromPlane(v);
    // Here y is +sin(azimuth), so no reversal follows; the zenith and nadir get azimuth 0.
    double azimuth = AngleFromX(v);
    if (v.y < 0.0)
        azimuth = kProjectionTwoPi - azimuth;
    return {azimuth, elevation};
}

POINT CSkyProjection::ViewToScreen(Vec3 view) const
{
    // Screen y grows downward, hence the minus for z. Dropping x makes a direction behind the
    // viewer land on the same pixel as its mirror image in front, so callers need IsOnScreen to
    // tell them apart.
    return {centre_.x + ScreenOffset(view.y * scale_), centre_.y - ScreenOffset(view.z * scale_)};
}

Vec3 CSkyProjection::ScreenToView(POINT p) const
{
    double y = (p.x - centre_.x) / scale_;
    double z = (centre_.y - p.y) / scale_;
    // Restores x from the unit sphere, taking the front half. With scale 500, a pixel 250 right of
    // the centre gives y = 0.5 and x = 0.866. Outside the sphere's disc x is 0 and the vector is
    // longer than 1; the angle functions divide by the length, so it still yields a direction on
    // the rim. scale_ must not be zero.
    double rest = 1.0 - y * y - z * z;
    return {rest >= 0.0 ? std::sqrt(rest) : 0.0, y, z};
}

POINT CSkyProjection::EquatorialToScreen(double ra, double dec, Vec3* view, Vec3* horizontal) const
{
    return VectorToScreen(SphericalToVector(ra, dec), view, horizontal);
}

POINT CSkyProjection::VectorToScreen(Vec3 equatorial, Vec3* view, Vec3* horizontal) const
{
    Vec3 h = Transform(equatorialToHorizontal_, equatorial);
    Vec3 w = Transform(horizontalToView_, h);
    if (horizontal)
        *horizontal = h;
    if (view)
        *view = w;
    return ViewToScreen(w);
}

Vec3 CSkyProjection::CatalogueToDate(Vec3 j2000) const { return Transform(catalogueToDate_, j2000); }

CoordPair CSkyProjection::CatalogueToDate(double ra, double dec) const
{
    return VectorToEquatorial(CatalogueToDate(SphericalToVector(ra, dec)));
}

Vec3 CSkyProjection::DateToCatalogue(Vec3 ofDate) const { return Transform(dateToCatalogue_, ofDate); }

POINT CSkyProjection::CatalogueVectorToScreen(Vec3 j2000, Vec3* view, Vec3* horizontal) const
{
    // One combined matrix does both precession and the turn to the horizon, giving the same
    // direction as CatalogueToDate followed by VectorToScreen with one transform fewer.
    Vec3 h = Transform(catalogueToHorizontal_, j2000);
    Vec3 w = Transform(horizontalToView_, h);
    if (horizontal)
        *horizontal = h;
    if (view)
        *view = w;
    return ViewToScreen(w);
}

POINT CSkyProjection::HorizontalToScreen(double azimuth, double elevation, Vec3* view, Vec3* horizontal) const
{
    // Negating the azimuth cancels the reversed y of SphericalToVector, so this is the vector of
    // HorizontalToVector but with the sines and cosines of trig_.
    Vec3 h = SphericalToVector(-azimuth, elevation);
    Vec3 w = Transform(horizontalToView_, h);
    if (horizontal)
        *horizontal = h;
    if (view)
        *view = w;
    return ViewToScreen(w);
}

CoordPair CSkyProjection::EquatorialToHorizontal(double ra, double dec) const
{
    return VectorToHorizontal(Transform(equatorialToHorizontal_, SphericalToVector(ra, dec)));
}

Vec3 CSkyProjection::HorizontalToView(double azimuth, double elevation) const
{
    return Transform(horizontalToView_, HorizontalToVector(azimuth, elevation));
}

CoordPair CSkyProjection::ScreenToEquatorial(POINT p) const
{
    return VectorToEquatorial(Transform(horizontalToEquatorial_, Transform(viewToHorizontal_, ScreenToView(p))));
}

CoordPair CSkyProjection::ScreenToHorizontal(POINT p) const
{
    return VectorToHorizontal(Transform(viewToHorizontal_, ScreenToView(p)));
}

CoordPair CSkyProjection::ViewPlaneToEquatorial(double y, double z) const
{
    // As in ScreenToView, but y and z are already in units of the sphere's radius, so neither
    // scale nor pixel rounding enters.
    double rest = 1.0 - y * y - z * z;
    Vec3 view{rest > 0.0 ? std::sqrt(rest) : 0.0, y, z};
    return VectorToEquatorial(Transform(horizontalToEquatorial_, Transform(viewToHorizontal_, view)));
}

bool CSkyProjection::IsVisible(Vec3 view, Vec3 horizontal) const
{
    return IsOnScreen(view) && horizontal.z > kHorizonEpsilon;
}

bool CSkyProjection::IsOnScreen(Vec3 view) const
{
    // halfWidth and halfHeight are in units of the sphere's radius, not pixels. The limits are
    // strict: a point exactly on an edge is off the screen.
    return view.x > 0.0 && std::fabs(view.y) < halfWidth && std::fabs(view.z) < halfHeight;
}

// Returns 0 when neither end is visible, even if the middle of the segment would cross the screen.
// With two visible ends the segment is kept whole and plane is 0. With one, it is cut at the
// nearest plane and s1 becomes the visible end, even if that was the second point passed in.
int CSkyProjection::ClipSegment(POINT& s1, POINT& s2, int& plane, Vec3 w1, Vec3 h1, Vec3 w2, Vec3 h2) const
{
    bool firstVisible = IsVisible(w1, h1);
    bool secondVisible = IsVisible(w2, h2);
    plane = 0;
    if (!firstVisible && !secondVisible)
        return 0;

    Vec3 p = w1;
    Vec3 q = w2;
    if (firstVisible != secondVisible) {
        Vec3 visibleView = firstVisible ? w1 : w2;
        Vec3 visibleHorizontal = firstVisible ? h1 : h2;
        Vec3 viewDirection = Vec3Sub(firstVisible ? w2 : w1, visibleView);
        Vec3 horizontalDirection = Vec3Sub(firstVisible ? h2 : h1, visibleHorizontal);

        // In this order; the first plane met along the segment wins.
        const ClipPlane planes[6] = {
            {3, {0, 1, 0}, -halfWidth, false}, {1, {0, 1, 0}, halfWidth, false}, {2, {0, 0, 1}, -halfHeight, false},
            {4, {0, 0, 1}, halfHeight, false}, {6, {1, 0, 0}, 0.0, false},       {5, {0, 0, 1}, kHorizonEpsilon, true},
        };
        // Starts beyond the valid range 0 to 1, so it also tells that no plane was met; the
        // segment then stays uncut with plane 0.
        double tMin = 2.0;
        for (const ClipPlane& candidate : planes) {
            Vec3 point = candidate.onHorizontal ? visibleHorizontal : visibleView;
            Vec3 direction = candidate.onHorizontal ? horizontalDirection : viewDirection;
            double den =
                candidate.normal.x * direction.x + candidate.normal.y * direction.y + candidate.normal.z * direction.z;
            // The segment runs almost parallel to this plane, and dividing by den would be
            // meaningless.
            if (std::fabs(den) < 1e-6)
                continue;
            double distance = candidate.normal.x * point.x + candidate.normal.y * point.y +
                              candidate.normal.z * point.z + candidate.offset;
            // Solves distance + t den = 0, with t = 0 at the visible end and 1 at the other. From
            // y = 0.1 to 0.5 with halfWidth 0.3, den is 0.4, distance is -0.2 and t is 0.5, which
            // cuts at y = 0.3.
            double t = distance * (-1.0 / den);
            if (t >= 0.0 && t <= 1.0 && t < tMin) {
                tMin = t;
                plane = candidate.code;
            }
        }
        // The view and horizontal segments share t, since M2 is linear.
        if (tMin >= 0.0 && tMin <= 1.0) {
            p = visibleView;
            q = Vec3Add(visibleView, Vec3Scale(viewDirection, tMin));
        }
    }
    s1 = ViewToScreen(p);
    s2 = ViewToScreen(q);
    return 1;
}
