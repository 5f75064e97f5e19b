#include "sky/coordinate_frames.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "sky/angle_units.h"
#include "sky/fk5_correction.h"
#include "sky/tests/sweep_dates.h"

namespace {

constexpr double kArcsecPerRadian = 206264.80624709636;

double Hms(double h, double m, double s) { return h + m / 60.0 + s / 3600.0; }

// Angle between two vectors, arcseconds.
double SeparationArcsec(Vec3 a, Vec3 b)
{
    double pa[3] = {a.x, a.y, a.z};
    double pb[3] = {b.x, b.y, b.z};
    return eraSepp(pa, pb) * kArcsecPerRadian;
}

Vec3 UnitVector(double lonDeg, double latDeg)
{
    double lon = DegToRad(lonDeg), lat = DegToRad(latDeg);
    return {std::cos(lon) * std::cos(lat), std::sin(lon) * std::cos(lat), std::sin(lat)};
}

// Meeus, Astronomical Algorithms, examples 13.a (Pollux, obliquity
// 23.4392911) and 13.b (Venus from Washington, latitude 38 55 17, 1987
// April 10, 19h21m UT), each converted and converted back.
TEST(CoordinateFramesTest, MeeusExamplesAndTheirInverses)
{
    struct Case {
        CoordPair (*forward)(double, double, double);
        CoordPair (*inverse)(double, double, double);
        CoordPair in;
        double third; // obliquity or latitude
        CoordPair out;
        double tolerance;
    };
    const Case cases[] = {
        {&EquatorialToEcliptic,
         &EclipticToEquatorial,
         {Hms(7, 45, 18.946), DmsToDegrees(28, 1, 34.26, 1)},
         23.4392911,
         {113.215630, 6.684170},
         1e-6},
        {&HourAngleToHorizontal,
         &HorizontalToHourAngle,
         {64.352133 / 15.0, -6.719892},
         DmsToDegrees(38, 55, 17, 1),
         {68.0337, 15.1249},
         1e-4},
    };
    for (const Case& c : cases) {
        CoordPair out = c.forward(c.in.lon, c.in.lat, c.third);
        EXPECT_NEAR(out.lon, c.out.lon, c.tolerance);
        EXPECT_NEAR(out.lat, c.out.lat, c.tolerance);
        CoordPair back = c.inverse(out.lon, out.lat, c.third);
        EXPECT_NEAR(back.lon, c.in.lon, 1e-10);
        EXPECT_NEAR(back.lat, c.in.lat, 1e-10);
    }
}

TEST(CoordinateFramesTest, EclipticFrameCases)
{
    CoordPair solstice = EclipticToEquatorial(90.0, 0.0, 23.44);
    EXPECT_NEAR(solstice.lon, 6.0, 1e-12);
    EXPECT_NEAR(solstice.lat, 23.44, 1e-12);
    // Results are folded into [0, 24) hours and [0, 360) degrees.
    CoordPair autumn = EclipticToEquatorial(270.0, 0.0, 23.44);
    EXPECT_NEAR(autumn.lon, 18.0, 1e-12);
    EXPECT_NEAR(autumn.lat, -23.44, 1e-12);
    CoordPair west = EquatorialToEcliptic(23.0, 0.0, 23.44);
    EXPECT_GT(west.lon, 340.0);
    EXPECT_LT(west.lon, 360.0);
    // The ecliptic pole: asin of a sum that rounds past 1 stays defined.
    CoordPair pole = EclipticToEquatorial(0.0, 90.0, 23.44);
    EXPECT_FALSE(std::isnan(pole.lat));
}

TEST(CoordinateFramesTest, AzimuthOnTheMeridianIsCountedFromTheSouth)
{
    struct Case {
        double dec;
        double latitude;
        double azimuth;
        double altitude;
    };
    const Case cases[] = {
        {10.0, 50.0, 0.0, 50.0},   // south of the zenith
        {70.0, 50.0, 180.0, 70.0}, // north of the zenith
        {-60.0, -20.0, 0.0, 50.0}, // southern hemisphere, south of the zenith
    };
    for (const Case& c : cases) {
        CoordPair horizontal = HourAngleToHorizontal(0.0, c.dec, c.latitude);
        EXPECT_NEAR(horizontal.lon, c.azimuth, 1e-9) << c.dec << " " << c.latitude;
        EXPECT_NEAR(horizontal.lat, c.altitude, 1e-9) << c.dec << " " << c.latitude;
    }
}

TEST(CoordinateFramesTest, GalacticFrame)
{
    // The north galactic pole and the galactic centre as defined for B1950.0.
    EXPECT_NEAR(EquatorialToGalactic(192.25 / 15.0, 27.4).lat, 90.0, 1e-9);
    CoordPair centre = EquatorialToGalactic(Hms(17, 42, 24), DmsToDegrees(28, 55, 0, 0));
    EXPECT_NEAR(std::remainder(centre.lon, 360.0), 0.0, 0.05);
    EXPECT_NEAR(centre.lat, 0.0, 0.05);
    for (double ra = 0.25; ra < 24.0; ra += 1.5) {
        for (double dec = -80.0; dec <= 80.0; dec += 20.0) {
            CoordPair galactic = EquatorialToGalactic(ra, dec);
            ASSERT_GE(galactic.lon, 0.0);
            ASSERT_LT(galactic.lon, 360.0);
            CoordPair back = GalacticToEquatorial(galactic.lon, galactic.lat);
            EXPECT_NEAR(back.lon, ra, 1e-9) << ra << " " << dec;
            EXPECT_NEAR(back.lat, dec, 1e-9) << ra << " " << dec;
        }
    }
}

// Meeus's rotation of the VSOP87 J2000 ecliptic to FK5 against ERFA's J2000
// mean ecliptic (IAU 2006) to ICRS; the two ecliptics and FK5 and ICRS part
// by a few hundredths of an arcsecond.
TEST(CoordinateFramesTest, EclipticToFk5AgreesWithErfa)
{
    double rm[3][3];
    eraEcm06(2451545.0, 0.0, rm); // ICRS -> ecliptic
    double worst = 0.0;
    for (double lon = 0.0; lon < 360.0; lon += 15.0) {
        for (double lat = -75.0; lat <= 75.0; lat += 25.0) {
            Vec3 ecliptic = UnitVector(lon, lat);
            double p[3] = {ecliptic.x, ecliptic.y, ecliptic.z};
            double q[3];
            eraTrxp(rm, p, q);
            worst = std::fmax(worst, SeparationArcsec(EclipticToFk5(ecliptic), {q[0], q[1], q[2]}));
        }
    }
    std::printf("EclipticToFk5 vs eraEcm06: %.3g\"\n", worst);
    EXPECT_LT(worst, 0.1);
}

// FK4 B1950.0 is FK5 precessed to B1950.0 up to the FK4 equinox and frame
// corrections (about half an arcsecond).
TEST(CoordinateFramesTest, EclipticToB1950IsNearTheFk5EquatorPrecessedToB1950)
{
    const double b1950 = 2433282.4235;
    for (double lon = 0.0; lon < 360.0; lon += 30.0) {
        Vec3 ecliptic = UnitVector(lon, 10.0);
        Vec3 fk4 = EclipticToB1950(ecliptic);
        EXPECT_LT(SeparationArcsec(fk4, PrecessVector(EclipticToFk5(ecliptic), b1950)), 1.5) << lon;
        EXPECT_NEAR(std::sqrt(fk4.x * fk4.x + fk4.y * fk4.y + fk4.z * fk4.z), 1.0, 1e-9);
    }
}

// The same Lieske (1977) angles as eraPmat76.
TEST(CoordinateFramesTest, PrecessVectorAgreesWithErfaFrom1800To2200)
{
    const Vec3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, UnitVector(123.0, -45.0), UnitVector(300.0, 80.0)};
    double worst = 0.0;
    for (double jd : SweepDates1800To2200(1000)) {
        double rp[3][3];
        eraPmat76(2451545.0, jd - 2451545.0, rp);
        for (Vec3 v : directions) {
            double p[3] = {v.x, v.y, v.z};
            double q[3];
            eraRxp(rp, p, q);
            worst = std::fmax(worst, SeparationArcsec(PrecessVector(v, jd), {q[0], q[1], q[2]}));
        }
    }
    std::printf("PrecessVector vs eraPmat76: %.3g\"\n", worst);
    EXPECT_LT(worst, 1e-6);
    Vec3 same = PrecessVector({0.3, 0.4, 0.5}, 2451545.0);
    EXPECT_DOUBLE_EQ(same.x, 0.3);
    EXPECT_DOUBLE_EQ(same.y, 0.4);
    EXPECT_DOUBLE_EQ(same.z, 0.5);
}

// Meeus eq. 32.3: at J2000.0 lambda' = lambda, so lambda = 45 makes
// cos - sin vanish and cos + sin = sqrt(2).
TEST(CoordinateFramesTest, Fk5Corrections)
{
    const double j2000 = 2451545.0;
    EXPECT_NEAR(Fk5CorrectionLongitude(199.907372, 0.0, 2448908.5) * 3600.0, -0.09033, 1e-12);
    EXPECT_NEAR(Fk5CorrectionLatitude(45.0, j2000) * 3600.0, 0.0, 1e-12);
    EXPECT_NEAR(Fk5CorrectionLongitude(45.0, 45.0, j2000) * 3600.0, -0.09033 + 0.03916 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(Fk5CorrectionLatitude(225.0, j2000) * 3600.0, 0.0, 1e-12);
    EXPECT_NEAR(Fk5CorrectionLatitude(315.0, j2000) * 3600.0, 0.03916 * std::sqrt(2.0), 1e-12);
}

} // namespace
