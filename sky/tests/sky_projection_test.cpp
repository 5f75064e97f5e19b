/*
 * Checks CSkyProjection along its chain of frames: equatorial coordinates to the observer's
 * horizon, to the view direction, to screen pixels, and back again. SetObserverFrame, SetView and
 * SetScreen each supply one link, and a conversion needs the links it passes through to be set
 * first. halfWidth and halfHeight are set directly and bound what counts as visible. Early tests
 * take one link at a time against values worked out by hand; later ones cover clipping, the dirty
 * flag, sidereal time from a local clock, and round trips through the whole chain.
 */
#include "sky/sky_projection.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>

#include "sky/julian_date.h"
#include "sky/projection_constants.h"
#include "sky/sidereal_time.h"

#include "platform/testing/host_time_zone.h"

namespace {

// The projection's own constants, so that expected angles carry the same rounding of pi as the
// code under test. The exact comparisons of the degree set-ups depend on that.
constexpr double kPi = kProjectionPi;
constexpr double kDeg = kProjectionDegToRad;

// Each test gets a newly built projection, so no set-up carries over and the dirty flag is in its
// initial state.
class SkyProjectionTest : public ::testing::Test {
protected:
    SkyProjectionTest() : projection(std::make_unique<CSkyProjection>()) {}

    // A 240 x 270 sky view with a zoom of 45 degrees, as the main frame sets it up.
    void SetUpView(double azimuth, double elevation, double latitude, double siderealAngle)
    {
        // The scale is pixels per unit of the view plane: 120 / sin 45 degrees = 169.7. A
        // halfWidth of 0.7071 then spans 120 pixels, from the centre to the side edge, and a
        // halfHeight of 0.7955 spans 135, to the top or bottom edge. The scale, centre and half
        // sizes have to change together.
        projection->SetScreen(120.0 / std::sin(45 * kDeg), {120, 135});
        projection->SetView(azimuth, elevation);
        projection->SetObserverFrame(latitude, siderealAngle);
        projection->halfWidth = std::sin(45 * kDeg);
        projection->halfHeight = std::sin(45 * kDeg) * 270.0 / 240.0;
    }

    std::unique_ptr<CSkyProjection> projection;
};

void ExpectVectorNear(Vec3 actual, Vec3 expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(SkyProjectionTest, ObserverFrame)
{
    projection->SetObserverFrame(90 * kDeg, 0.0);
    Vec3 h{};
    projection->VectorToScreen({0, 0, 1}, nullptr, &h);
    ExpectVectorNear(h, {0, 0, 1}, 1e-12); // the pole at the zenith

    const double latitude = 47 * kDeg, sidereal = 2.1;
    projection->SetObserverFrame(latitude, sidereal);
    // A star whose right ascension equals the sidereal angle and whose declination equals the
    // latitude stands in the zenith. Azimuth has no meaning there, so just the altitude is
    // checked.
    EXPECT_NEAR(projection->EquatorialToHorizontal(sidereal, latitude).lat, kPi / 2, 1e-6);

    // On the meridian south of the zenith the altitude is 90 - 47 + 10 = 53 degrees. Azimuth pi
    // for south and pi/2 for east below fix its sense: from north through east.
    CoordPair south = projection->EquatorialToHorizontal(sidereal, 10 * kDeg);
    EXPECT_NEAR(south.lon, kPi, 1e-6);
    EXPECT_NEAR(south.lat, (90 - 47 + 10) * kDeg, 1e-6);
    // Six hours before culmination, a star on the equator rises due east.
    CoordPair rising = projection->EquatorialToHorizontal(sidereal + kPi / 2, 0.0);
    EXPECT_NEAR(rising.lon, kPi / 2, 1e-6);
    EXPECT_NEAR(rising.lat, 0.0, 1e-6);
}

TEST_F(SkyProjectionTest, ViewFrame)
{
    projection->SetView(0.0, 0.0);
    // In the view frame x points along the line of sight, y to the right and z up, so the view
    // direction itself is {1, 0, 0}.
    ExpectVectorNear(projection->HorizontalToView(0.0, 0.0), {1, 0, 0}, 1e-15);
    ExpectVectorNear(projection->HorizontalToView(kPi / 2, 0.0), {0, 1, 0}, 1e-12); // east to the right

    projection->SetView(1.1, 0.4);
    ExpectVectorNear(projection->HorizontalToView(1.1, 0.4), {1, 0, 0}, 1e-12);
    // The zenith seen from a view raised by 0.4: it leans toward the line of sight by sin 0.4 and
    // has no sideways part, whatever the azimuth.
    ExpectVectorNear(projection->HorizontalToView(0.0, kPi / 2), {std::sin(0.4), 0, std::cos(0.4)}, 1e-12);
}

TEST_F(SkyProjectionTest, ScreenMapping)
{
    projection->SetScreen(100.0, {120, 135});
    POINT centre = projection->ViewToScreen({1, 0, 0});
    EXPECT_EQ(centre.x, 120);
    EXPECT_EQ(centre.y, 135);
    // The screen point comes from y and z alone: 120 + 0.5 * 100 = 170. Screen y grows downward,
    // so z = -0.3 below gives 135 + 30 = 165.
    EXPECT_EQ(projection->ViewToScreen({0.8, 0.5, 0}).x, 170);
    EXPECT_EQ(projection->ViewToScreen({1, 0, -0.004}).y, 135); // truncated toward zero
    EXPECT_EQ(projection->ViewToScreen({1, 0, -0.3}).y, 165);

    Vec3 inside = projection->ScreenToView({170, 135});
    // The way back recovers x from the unit length: y = 50 / 100 = 0.5 and z = 0 leave x = sqrt(1
    // - 0.25). At pixel 400 y would be 2.8 and the root negative, hence the 0 expected there.
    ExpectVectorNear(inside, {std::sqrt(0.75), 0.5, 0}, 1e-15);
    EXPECT_EQ(projection->ScreenToView({400, 135}).x, 0.0); // outside the disc: on the rim

    // No direction and no scale gives an undefined screen point.
    const double nan = std::nan("");
    POINT undefined = projection->ViewToScreen({nan, nan, nan});
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the
    // conversion. Such a point lands on the screen centre.
    EXPECT_EQ(undefined.x, 120);
    EXPECT_EQ(undefined.y, 135);
    projection->SetScreen(1e300, {120, 135});
    POINT far = projection->ViewToScreen({1, 0.5, -0.5});
    // A value too large for an integer must keep its side: y = 0.5 stays far right and z = -0.5
    // far down. The exact limit is left open.
    EXPECT_GT(far.x, 1000000);
    EXPECT_GT(far.y, 1000000);
}

TEST_F(SkyProjectionTest, VectorsToAngles)
{
    CoordPair a = CSkyProjection::VectorToEquatorial({1, 0, 0});
    // The positive x axis gives a full turn, not 0, so users of this longitude must accept 2 pi as
    // a value. The lines below show that equatorial longitude grows toward negative y, while
    // horizontal longitude grows toward positive y.
    EXPECT_EQ(a.lon, kProjectionTwoPi);
    EXPECT_EQ(a.lat, 0.0);
    EXPECT_NEAR(CSkyProjection::VectorToEquatorial({0, -1, 0}).lon, kPi / 2, 1e-12);
    EXPECT_NEAR(CSkyProjection::VectorToEquatorial({0, 1, 0}).lon, 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(CSkyProjection::VectorToHorizontal({0, 1, 0}).lon, kPi / 2, 1e-12);
    EXPECT_NEAR(CSkyProjection::VectorToHorizontal({0, -2, 0}).lon, 3 * kPi / 2, 1e-12);
    // Vectors need not have unit length: {3, 0, 4} has length 5, so the latitude is asin(4 / 5).
    EXPECT_NEAR(CSkyProjection::VectorToHorizontal({3, 0, 4}).lat, std::asin(0.8), 1e-15);

    // The poles have no longitude: 0 for it; arguments rounding past 1 clamp.
    for (Vec3 pole : {Vec3{0, 0, 1}, Vec3{0, 0, -2}, Vec3{0, 0, 0}}) {
        CoordPair equatorial = CSkyProjection::VectorToEquatorial(pole);
        CoordPair horizontal = CSkyProjection::VectorToHorizontal(pole);
        EXPECT_EQ(equatorial.lon, 0.0);
        EXPECT_EQ(horizontal.lon, 0.0);
        EXPECT_FALSE(std::isnan(equatorial.lat));
        // The zero vector is among the poles on purpose: dividing by its length would give NaN,
        // but the horizontal latitude must be 0.
        EXPECT_NEAR(std::fabs(horizontal.lat), pole.z == 0 ? 0.0 : kPi / 2, 1e-13);
    }
    // The square of 1e-300 underflows to 0, so the length comes out as 1 and the latitude as
    // exactly that of the pole.
    EXPECT_EQ(CSkyProjection::VectorToHorizontal({1e-300, 0, 1}).lat, std::asin(1.0));
}

TEST_F(SkyProjectionTest, SphericalToVectorUsesTheTable)
{
    Vec3 v = projection->SphericalToVector(0.7, -0.3);
    ExpectVectorNear(v, {std::cos(0.7) * std::cos(0.3), -std::sin(0.7) * std::cos(0.3), -std::sin(0.3)}, 1e-6);
    // SphericalToVector turns the way of right ascension, with y negative for a positive angle. An
    // azimuth therefore goes in with its sign changed: -2.0 here matches HorizontalToVector at
    // 2.0.
    Vec3 h = projection->SphericalToVector(-2.0, 0.5);
    ExpectVectorNear(h, CSkyProjection::HorizontalToVector(2.0, 0.5), 1e-6);
}

TEST_F(SkyProjectionTest, Visibility)
{
    projection->halfWidth = 0.5;
    projection->halfHeight = 0.4;
    const Vec3 view{0.9, 0.1, 0.1};
    // The second vector is the horizontal one, and its z must be strictly above 1e-6. A point
    // exactly on the horizon or exactly at 1e-6 is hidden.
    EXPECT_FALSE(projection->IsVisible(view, {0, 0, 0}));
    EXPECT_FALSE(projection->IsVisible(view, {0, 0, 1e-6}));
    EXPECT_TRUE(projection->IsVisible(view, {0, 0, 2e-6}));
    EXPECT_TRUE(projection->IsOnScreen(view));
    // The limits are strict too: x must be above 0, and a point exactly at halfWidth or halfHeight
    // is off the screen.
    EXPECT_FALSE(projection->IsOnScreen({0.0, 0.1, 0.1}));  // beside the observer
    EXPECT_FALSE(projection->IsOnScreen({0.8, 0.5, 0.1}));  // on the right edge
    EXPECT_FALSE(projection->IsOnScreen({0.8, 0.1, -0.4})); // on the bottom edge
    const double nan = std::nan("");
    // Ordered comparisons with NaN are false. The test has to ask whether a point is inside;
    // asking whether it is outside would let NaN through as visible.
    EXPECT_FALSE(projection->IsVisible({nan, nan, nan}, {nan, nan, nan}));
}

TEST_F(SkyProjectionTest, ClipSegment)
{
    projection->SetScreen(100.0, {120, 135});
    projection->halfWidth = 0.5;
    projection->halfHeight = 0.4;
    const Vec3 up{0, 0, 0.5}; // horizontal vector of a point above the horizon
    const Vec3 inside{0.9, 0.1, 0.1};
    struct Case {
        Vec3 hidden;
        Vec3 hiddenHorizontal;
        int plane;
        Vec3 cut; // where the segment leaves the view
    };
    // Each hidden point breaks one limit, so the plane number is unambiguous: 1 left, 2 top, 3
    // right, 4 bottom, 5 horizon, 6 behind the observer. For the right edge y runs from 0.1 to 0.7
    // and is cut at 0.5, at screen x 170.
    const Case cases[] = {
        {{0.7, 0.7, 0.1}, up, 3, {0.8, 0.5, 0.1}},                              // right
        {{0.7, -0.9, 0.1}, up, 1, {0.8, -0.5, 0.1}},                            // left
        {{0.7, 0.1, 0.7}, up, 2, {0.8, 0.1, 0.4}},                              // top
        {{0.7, 0.1, -0.9}, up, 4, {0.8, 0.1, -0.4}},                            // bottom
        {{-0.9, 0.1, 0.1}, up, 6, {0.0, 0.1, 0.1}},                             // behind
        {{0.7, 0.1, 0.1}, {0, 0, -0.5}, 5, {0.8 - 0.1 * 1e-6 / 0.5, 0.1, 0.1}}, // below the horizon
    };
    for (const Case& c : cases) {
        // Both orders of the ends must give the same result. The visible end comes out as s1 even
        // when it was passed second, so callers cannot rely on the order they passed.
        for (int hiddenFirst = 0; hiddenFirst <= 1; ++hiddenFirst) {
            POINT s1{}, s2{};
            int plane = -1;
            int drawn = hiddenFirst ? projection->ClipSegment(s1, s2, plane, c.hidden, c.hiddenHorizontal, inside, up)
                                    : projection->ClipSegment(s1, s2, plane, inside, up, c.hidden, c.hiddenHorizontal);
            ASSERT_EQ(drawn, 1);
            EXPECT_EQ(plane, c.plane);
            POINT visible = projection->ViewToScreen(inside);
            POINT cut = projection->ViewToScreen(c.cut);
            EXPECT_EQ(s1.x, visible.x); // the visible end first
            EXPECT_EQ(s1.y, visible.y);
            // One pixel of slack, since the cut is interpolated and then truncated to whole
            // pixels.
            EXPECT_LE(std::abs(s2.x - cut.x), 1) << "plane " << c.plane;
            EXPECT_LE(std::abs(s2.y - cut.y), 1) << "plane " << c.plane;
        }
    }

    POINT s1{}, s2{};
    int plane = -1;
    const Vec3 other{0.95, -0.2, -0.1};
    // With both ends visible nothing is cut: plane is 0 and the ends keep their order.
    ASSERT_EQ(projection->ClipSegment(s1, s2, plane, inside, up, other, up), 1);
    EXPECT_EQ(plane, 0);
    EXPECT_EQ(s1.x, projection->ViewToScreen(inside).x);
    EXPECT_EQ(s2.y, projection->ViewToScreen(other).y);
    // Both ends are hidden, one behind the observer and the other past the right edge, so the
    // return value 0 says there is nothing to draw.
    EXPECT_EQ(projection->ClipSegment(s1, s2, plane, {-1, 0, 0}, up, {0.7, 0.7, 0.1}, up), 0);
    EXPECT_EQ(plane, 0);
}

TEST_F(SkyProjectionTest, DirtyFlagRaisedOnlyByChangedValues)
{
    // A new projection counts as changed. The flag stays up until SetDirty(0) clears it, so
    // whoever acts on it must also clear it.
    EXPECT_EQ(projection->IsDirty(), 1);
    SetUpView(0.3, 0.2, 0.8, 1.0);
    projection->SetDirty(0);
    SetUpView(0.3, 0.2, 0.8, 1.0);
    EXPECT_EQ(projection->IsDirty(), 0) << "the same set-up again";
    projection->halfWidth = 0.1;
    EXPECT_EQ(projection->IsDirty(), 0) << "the half sizes are no set-up values";

    // The smallest possible change of a double already raises the flag, so values are compared
    // exactly, without a tolerance. Each of the three setters is then tried alone, starting from a
    // cleared flag.
    projection->SetView(std::nextafter(0.3, 1.0), 0.2);
    EXPECT_EQ(projection->IsDirty(), 1);
    projection->SetDirty(0);
    projection->SetObserverFrame(0.8, 1.0 + 1e-12);
    EXPECT_EQ(projection->IsDirty(), 1);
    projection->SetDirty(0);
    projection->SetScreen(120.0 / std::sin(45 * kDeg), {121, 135});
    EXPECT_EQ(projection->IsDirty(), 1);
    projection->SetDirty(0);
    projection->SetDirty(1);
    EXPECT_EQ(projection->IsDirty(), 1);
}

// The sky turns with universal time: a clock in any zone (fractions of an
// hour included) showing the same instant gives the same sidereal angle, and
// that angle is ERFA's apparent sidereal time (IAU 2006/2000A) to well
// within a pixel.
TEST_F(SkyProjectionTest, LocalSiderealAngleIsTheSiderealTimeOfUniversalTime)
{
    // 1987 April 10, 19:21 UT (Meeus's example 12.b).
    const double jd = CJulianDate(1987, 4, 10.0, 19.0, 21.0, 0.0, 1).jd;
    const double longitude = 0.5;
    const double expected = GreenwichApparentSiderealTime(jd) * kProjectionHoursToRad + longitude;
    // Each clock less its zone gives the same instant: 22:21 at +3 is 19:21, and 00:51 on April 11
    // at +5.5 is 19:21 on April 10. Zones are hours, positive to the east, and some cases cross
    // midnight so that the date must shift as well.
    const struct {
        CTime local;
        double zone;
    } clocks[] = {
        {CTime(1987, 4, 10, 19, 21, 0), 0.0}, {CTime(1987, 4, 10, 22, 21, 0), 3.0},
        {CTime(1987, 4, 11, 0, 51, 0), 5.5},  {CTime(1987, 4, 10, 9, 51, 0), -9.5},
        {CTime(1987, 4, 11, 7, 21, 0), 12.0}, {CTime(1987, 4, 10, 7, 21, 0), -12.0},
        {CTime(1987, 4, 11, 1, 6, 0), 5.75},
    };
    for (const auto& clock : clocks) {
        SCOPED_TRACE(clock.zone);
        const double angle = projection->LocalSiderealAngle(clock.local, clock.zone, longitude);
        EXPECT_DOUBLE_EQ(angle, expected);
        const double erfaAngle = eraGst06a(jd, 0.0, jd, 0.0) + longitude;
        // eraAnpm folds the difference into -pi to pi, so a whole turn between the two angles does
        // not count. At 169.7 pixels per radian, 2e-6 radian is about 0.0003 pixel.
        EXPECT_NEAR(eraAnpm(angle - erfaAngle), 0.0, 2e-6) << "radians";
    }

    // SetObserver is the frame of that angle and the latitude.
    const CTime time(1987, 4, 10, 19, 21, 0);
    CSkyProjection direct;
    direct.SetObserverFrame(40.0 * kDeg, projection->LocalSiderealAngle(time, 2.0, -77.0 * kDeg));
    // SetObserver takes degrees where the two calls above take radians. Both paths must end in
    // identical doubles, hence the exact comparison.
    projection->SetObserver(40.0, -77.0, 2.0, time);
    CoordPair a = projection->EquatorialToHorizontal(1.0, 0.3);
    CoordPair b = direct.EquatorialToHorizontal(1.0, 0.3);
    EXPECT_EQ(a.lon, b.lon);
    EXPECT_EQ(a.lat, b.lat);
}

// The local fields of the moment are the sky's time, whatever zone or
// daylight-saving rule the host has.
TEST_F(SkyProjectionTest, LocalSiderealAngleIgnoresTheHostTimeZone)
{
    const CTime summer(2026, 7, 1, 22, 30, 0);
    double angles[3];
    const struct {
        const char* name;
        // The offset expected in July, in minutes: -240 is New York on daylight-saving time, 765
        // is 12 h 45 min. If the zone cannot be set up this way, the test is skipped and not
        // failed.
        int julyOffsetMinutes;
    } zones[3] = {{"UTC", 0}, {"America/New_York", -240}, {"Pacific/Chatham", 765}};
    platform::testing::HostTimeZone hostZone;
    for (int i = 0; i < 3; ++i) {
        if (!hostZone.use(zones[i].name, zones[i].julyOffsetMinutes))
            GTEST_SKIP() << "the host has no time zone data for " << zones[i].name << " (tzdata)";
        angles[i] = projection->LocalSiderealAngle(summer, 2.0, 0.2);
    }
    EXPECT_EQ(angles[0], angles[1]);
    EXPECT_EQ(angles[0], angles[2]);
    // 22:30 on a clock two hours ahead is 20:30 UT, whichever zone the host was in.
    const double jd = CJulianDate(2026, 7, 1.0, 20.0, 30.0, 0.0, 1).jd;
    EXPECT_DOUBLE_EQ(angles[0], GreenwichApparentSiderealTime(jd) * kProjectionHoursToRad + 0.2);
}

// Screen -> equatorial -> screen lands within a pixel over the visible disc.
TEST_F(SkyProjectionTest, ScreenRoundTripStaysWithinOnePixel)
{
    SetUpView(40 * kDeg, 35 * kDeg, 52 * kDeg, 4.2);
    const double radius = 120.0 / std::sin(45 * kDeg);
    int checked = 0;
    for (int y = 0; y < 270; y += 3) {
        for (int x = 0; x < 240; x += 3) {
            double dx = x - 120, dy = y - 135;
            // The view disc has a radius of 169.7 pixels but the screen corners lie 180.6 from the
            // centre, so some pixels show no direction. Beyond about 168 pixels they are left out,
            // since outside the disc a pixel is moved to the rim and cannot come back to itself.
            if (dx * dx + dy * dy >= 0.98 * radius * radius)
                continue;
            CoordPair equatorial = projection->ScreenToEquatorial({x, y});
            POINT back = projection->EquatorialToScreen(equatorial.lon, equatorial.lat);
            ASSERT_LE(std::abs(back.x - x), 1) << x << "," << y;
            ASSERT_LE(std::abs(back.y - y), 1) << x << "," << y;
            ++checked;
        }
    }
    // The grid has 80 * 90 = 7200 points. This guards against a loop that passes because it
    // skipped nearly everything.
    EXPECT_GT(checked, 5000);
}

TEST_F(SkyProjectionTest, ViewPlaneAndHorizontalRoundTrips)
{
    SetUpView(200 * kDeg, 20 * kDeg, -33 * kDeg, 0.7);
    // The origin of the view plane is the line of sight, so it must return to the screen centre,
    // and the centre pixel must give back the azimuth and elevation set above.
    CoordPair centre = projection->ViewPlaneToEquatorial(0.0, 0.0);
    POINT p = projection->EquatorialToScreen(centre.lon, centre.lat);
    EXPECT_LE(std::abs(p.x - 120), 1);
    EXPECT_LE(std::abs(p.y - 135), 1);
    CoordPair horizontal = projection->ScreenToHorizontal({120, 135});
    EXPECT_NEAR(horizontal.lon, 200 * kDeg, 1e-9);
    EXPECT_NEAR(horizontal.lat, 20 * kDeg, 1e-9);
    Vec3 view{}, h{};
    POINT q = projection->HorizontalToScreen(200 * kDeg, 20 * kDeg, &view, &h);
    EXPECT_LE(std::abs(q.x - 120), 1);
    EXPECT_LE(std::abs(q.y - 135), 1);
    EXPECT_NEAR(h.z, std::sin(20 * kDeg), 1e-6);
    // The rim of the view plane maps to x = 0.
    CoordPair rim = projection->ViewPlaneToEquatorial(1.0, 0.5);
    // 1.0 and 0.5 lie outside the unit disc: 1 - 1.25 is negative, and its plain square root would
    // make the result NaN.
    EXPECT_FALSE(std::isnan(rim.lat));
}

TEST_F(SkyProjectionTest, DegreeSetUpsConvertWithTheShortPi)
{
    CSkyProjection radians;
    radians.SetView(30 * kDeg, 10 * kDeg);
    projection->SetViewDegrees(30, 10);
    Vec3 a = projection->HorizontalToView(0.2, 0.1);
    Vec3 b = radians.HorizontalToView(0.2, 0.1);
    // Exact equality holds only if SetViewDegrees multiplies by the same factor as kDeg; a longer
    // pi in one of the two would show here.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.z, b.z);

    const CTime time(2026, 12, 18, 21, 0, 0);
    projection->SetViewAndObserverDegrees(30, 10, 48, 11, 1.0, time);
    radians.SetViewAndObserver(30 * kDeg, 10 * kDeg, 48 * kDeg, 11 * kDeg, 1.0, time);
    CoordPair c = projection->EquatorialToHorizontal(2.0, 0.4);
    CoordPair d = radians.EquatorialToHorizontal(2.0, 0.4);
    EXPECT_NEAR(c.lon, d.lon, 1e-12);
    EXPECT_NEAR(c.lat, d.lat, 1e-12);
}

} // namespace
