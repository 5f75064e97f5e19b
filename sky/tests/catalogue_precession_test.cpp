// The catalogue's J2000.0 directions carried to the date by the projection:
// the matrix on the projection's axes (y = -sin ra cos dec) against ERFA's
// precession, and the epoch the observer's moment sets.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sky/julian_date.h"
#include "sky/precession_matrix.h"
#include "sky/projection_constants.h"
#include "sky/sky_projection.h"

namespace {

constexpr double kArcsecPerRadian = 206264.80624709636;

// The projection's axes for (ra, dec), with library sine and cosine.
Vec3 ProjectionVector(double ra, double dec)
{
    return {std::cos(ra) * std::cos(dec), -std::sin(ra) * std::cos(dec), std::sin(dec)};
}

double SeparationArcsec(Vec3 a, Vec3 b)
{
    double p[3] = {a.x, a.y, a.z};
    double q[3] = {b.x, b.y, b.z};
    return eraSepp(p, q) * kArcsecPerRadian;
}

// Over 1950-2050, every direction lands where ERFA's IAU 2006 precession
// (with the frame bias, eraPmat06) puts it on the mean equator of date: the
// IAU 1976 angles part from it by about 0.16" by either end of the century
// (a pixel at the closest zoom is some 270").
TEST(CataloguePrecession, CarriesDirectionsToTheMeanEquatorOfDateAsErfaDoes)
{
    const double places[][2] = {{0.0, 0.0}, {1.0, 0.5}, {2.3, -1.2}, {4.0, 1.5}, {5.9, -0.3}, {3.1, 0.9}};
    const double first = CJulianDate(1950, 1, 1.0, 1).jd;
    const double last = CJulianDate(2050, 1, 1.0, 1).jd;
    double worst = 0.0;
    double largestShift = 0.0;
    for (int i = 0; i <= 200; ++i) {
        const double jd = first + (last - first) * i / 200.0;
        const Matrix3 toDate = CatalogueToDateMatrix(jd);
        double rbp[3][3];
        eraPmat06(jd, 0.0, rbp);
        for (const auto& place : places) {
            double p[3];
            eraS2c(place[0], place[1], p);
            double q[3];
            eraRxp(rbp, p, q);
            const Vec3 j2000 = ProjectionVector(place[0], place[1]);
            const Vec3 ofDate = Transform(toDate, j2000);
            worst = std::fmax(worst, SeparationArcsec(ofDate, {q[0], -q[1], q[2]}));
            largestShift = std::fmax(largestShift, SeparationArcsec(ofDate, j2000));
        }
    }
    RecordProperty("largest_arcsec", std::to_string(worst));
    EXPECT_LT(worst, 0.25);
    // Fifty years of precession move a direction by up to about 2500".
    EXPECT_GT(largestShift, 2000.0);
}

TEST(CataloguePrecession, ObserverMomentSetsTheEpochOnce)
{
    CSkyProjection projection;
    projection.SetScreen(700.0, {120, 134});
    projection.SetView(1.0, 0.4);
    projection.halfWidth = 0.2;
    projection.halfHeight = 0.2;

    // Until a moment is given, the catalogue is drawn as it is (J2000.0).
    projection.SetObserverFrame(0.9, 2.0);
    const Vec3 star = ProjectionVector(2.2, 0.3);
    Vec3 view1{}, view2{}, horizontal1{}, horizontal2{};
    projection.CatalogueVectorToScreen(star, &view1, &horizontal1);
    projection.VectorToScreen(star, &view2, &horizontal2);
    EXPECT_EQ(view1.y, view2.y);
    EXPECT_EQ(view1.z, view2.z);

    const CTime local(2026, 12, 19, 21, 30, 0);
    projection.SetObserver(52.0, 13.0, 1.0, local);
    const double jd = CJulianDate(2026, 12, 19.0, 20.0, 30.0, 0.0, 1).jd;
    const Vec3 ofDate = Transform(CatalogueToDateMatrix(jd), star);
    const POINT p = projection.CatalogueVectorToScreen(star, &view1, &horizontal1);
    const POINT q = projection.VectorToScreen(ofDate, &view2, &horizontal2);
    EXPECT_NEAR(view1.y, view2.y, 1e-15);
    EXPECT_NEAR(view1.z, view2.z, 1e-15);
    EXPECT_NEAR(horizontal1.z, horizontal2.z, 1e-15);
    EXPECT_LE(std::abs(p.x - q.x) + std::abs(p.y - q.y), 1);
    const Vec3 back = projection.DateToCatalogue(projection.CatalogueToDate(star));
    EXPECT_LT(SeparationArcsec(back, star), 1e-9);
    const CoordPair place = projection.CatalogueToDate(2.2, 0.3);
    EXPECT_LT(SeparationArcsec(projection.SphericalToVector(place.lon, place.lat), ofDate), 0.2);

    // The same moment again leaves the picture as it was; another one, even
    // at the same sidereal angle, marks it for a rebuild.
    projection.SetDirty(0);
    projection.SetObserver(52.0, 13.0, 1.0, local);
    EXPECT_EQ(projection.IsDirty(), 0);
    projection.SetCatalogueEpoch(jd + 3652.5);
    EXPECT_EQ(projection.IsDirty(), 1);
}

} // namespace
