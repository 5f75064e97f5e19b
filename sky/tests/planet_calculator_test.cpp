// The planet position calculator: Meeus's worked examples, bodies out of
// range, and the geocentric right ascension and declination of every body
// against the same quantity built from ERFA.

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sky/planet_calculator.h"
#include "sky/tests/erfa_oracle.h"

namespace {

constexpr double kHoursPerRadian = 3.819718634205488;
constexpr double kDegreesPerRadian = 57.29577951308232;

TEST(PlanetCalculator, PositionsOnMeeusExampleDate)
{
    // 1992 December 20.0.
    CPlanetCalculator calculator;
    calculator.SetTime(2448976.5);
    struct Case {
        int body;
        double raHours;
        double decDegrees;
    };
    for (const Case& c :
         {Case{CPlanetCalculator::kVenus, 21.0783, -18.889}, Case{CPlanetCalculator::kSun, 17.8806, -23.432},
          Case{CPlanetCalculator::kMoon, 14.3925, -18.007}}) {
        SCOPED_TRACE(c.body);
        double ra = -1.0;
        double dec = -1.0;
        calculator.GetPosition(c.body, ra, dec);
        EXPECT_NEAR(ra * kHoursPerRadian, c.raHours, 0.5e-4);
        EXPECT_NEAR(dec * kDegreesPerRadian, c.decDegrees, 0.5e-3);
    }
}

TEST(PlanetCalculator, BodiesOutOfRangeGiveZero)
{
    const double jd = 2448976.5;
    for (int body : {-1, 10, 1000}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(CPlanetCalculator::BodyLongitude(body, jd), 0.0);
        EXPECT_EQ(CPlanetCalculator::BodyLatitude(body, jd), 0.0);
        EXPECT_EQ(CPlanetCalculator::BodyRadius(body, jd), 0.0);
        CPlanetCalculator calculator;
        calculator.SetTime(jd);
        double ra = 1.0;
        double dec = 1.0;
        calculator.GetPosition(body, ra, dec);
        EXPECT_EQ(ra, 0.0);
        EXPECT_EQ(dec, 0.0);
    }
    EXPECT_EQ(CPlanetCalculator::BodyRadius(CPlanetCalculator::kSun, jd), 0.0);
    EXPECT_EQ(CPlanetCalculator::BodyRadius(CPlanetCalculator::kMoon, jd), 0.0);
}

TEST(PlanetCalculator, SameTimeTwiceGivesIdenticalPositions)
{
    CPlanetCalculator first;
    CPlanetCalculator second;
    first.SetTime(2460000.25);
    second.SetTime(2451545.0);
    second.SetTime(2460000.25);
    for (int body = 0; body < CPlanetCalculator::kBodyCount; ++body) {
        double ra1 = 0.0, dec1 = 0.0, ra2 = 0.0, dec2 = 0.0;
        first.GetPosition(body, ra1, dec1);
        second.GetPosition(body, ra2, dec2);
        EXPECT_EQ(ra1, ra2) << body;
        EXPECT_EQ(dec1, dec2) << body;
        EXPECT_GE(ra1, 0.0);
        EXPECT_LE(ra1, 6.2831853071794);
    }
}

// Geocentric directions against ERFA over 1900-2099: the Sun from eraEpv00,
// the Moon from eraMoon98, the planets from eraPlan94 less eraEpv00's Earth,
// all on the mean equator and equinox of the date (eraPmat06). The
// calculator's one obliquity of 23.4419 degrees is 37" from the mean one
// in 1900 and 56" in 2099, which turns the equator by that much; for the
// outer planets eraPlan94's own error adds to it. Each bound is the largest
// separation measured over the sweep plus about 10 percent.
struct DirectionCase {
    int body;
    int erfaPlanet; // eraPlan94 number; 0 for the Sun and the Moon
    double boundArcsec;
};

Vec3 ErfaGeocentric(const DirectionCase& c, double jd)
{
    Vec3 earth = erfa_oracle::HeliocentricEarth(jd);
    if (c.body == CPlanetCalculator::kSun)
        return Vec3Negate(earth);
    if (c.body == CPlanetCalculator::kMoon)
        return erfa_oracle::GeocentricMoon(jd);
    return Vec3Sub(erfa_oracle::HeliocentricPlanet(c.erfaPlanet, jd), earth);
}

TEST(PlanetCalculator, DirectionsAgreeWithErfa)
{
    const DirectionCase cases[] = {
        {CPlanetCalculator::kSun, 0, 61.0},     // measured 55.4"
        {CPlanetCalculator::kMoon, 0, 62.0},    // 55.9"
        {CPlanetCalculator::kMercury, 1, 60.0}, // 54.6"
        {CPlanetCalculator::kVenus, 2, 60.0},   // 54.2"
        {CPlanetCalculator::kMars, 4, 68.0},    // 61.7"
        {CPlanetCalculator::kJupiter, 5, 77.0}, // 70.0"
        {CPlanetCalculator::kSaturn, 6, 106.0}, // 96.6"
        {CPlanetCalculator::kUranus, 7, 98.0},  // 89.3"
        {CPlanetCalculator::kNeptune, 8, 47.0}, // 42.5"
    };
    const std::vector<double> dates = erfa_oracle::SweepDates(300);
    double largest[CPlanetCalculator::kBodyCount] = {};
    CPlanetCalculator calculator;
    for (double jd : dates) {
        calculator.SetTime(jd);
        for (const DirectionCase& c : cases) {
            double ra = 0.0;
            double dec = 0.0;
            calculator.GetPosition(c.body, ra, dec);
            erfa_oracle::Spherical reference = erfa_oracle::EquatorOfDate(ErfaGeocentric(c, jd), jd);
            double separation = erfa_oracle::SeparationArcsec(ra * kDegreesPerRadian, dec * kDegreesPerRadian,
                                                              reference.lon, reference.lat);
            largest[c.body] = std::max(largest[c.body], separation);
        }
    }
    for (const DirectionCase& c : cases) {
        RecordProperty("body" + std::to_string(c.body) + "_arcsec", erfa_oracle::Figure(largest[c.body]));
        EXPECT_LE(largest[c.body], c.boundArcsec) << "body " << c.body;
    }
}

// ERFA has no Pluto. Its series give the ecliptic of J2000.0, so the
// calculator precesses it to the date: Meeus's worked example (1992 October
// 13.0: l 232.74071, b 14.58782, r 29.711111 AU) turned to the equator of
// J2000.0 and precessed to the date with ERFA, less ERFA's Earth, is where
// the calculator puts Pluto. Without the precession it would be 7.8 years of
// it (about 390") away. The fixed obliquity accounts for most of what is left.
TEST(PlanetCalculator, PlutoIsTheJ2000ExampleRotatedToTheDate)
{
    const double jd = 2448908.5;
    double ecliptic[3];
    eraS2p(232.74071 / kDegreesPerRadian, 14.58782 / kDegreesPerRadian, 29.711111, ecliptic);
    double toEquator[3][3];
    eraIr(toEquator);
    eraRx(-eraObl06(2451545.0, 0.0), toEquator);
    double j2000[3];
    eraRxp(toEquator, ecliptic, j2000);
    const Vec3 geocentric = Vec3Sub({j2000[0], j2000[1], j2000[2]}, erfa_oracle::HeliocentricEarth(jd));
    const erfa_oracle::Spherical reference = erfa_oracle::EquatorOfDate(geocentric, jd);

    CPlanetCalculator calculator;
    calculator.SetTime(jd);
    double ra = 0.0;
    double dec = 0.0;
    calculator.GetPosition(CPlanetCalculator::kPluto, ra, dec);
    const double separation =
        erfa_oracle::SeparationArcsec(ra * kDegreesPerRadian, dec * kDegreesPerRadian, reference.lon, reference.lat);
    RecordProperty("pluto_arcsec", erfa_oracle::Figure(separation));
    EXPECT_LT(separation, 15.0);
}

// Day by day over 1950-2050 Pluto moves smoothly: never more than its
// greatest daily motion (141", mostly the Earth's own orbit), and a jump of
// the frame would show at once.
TEST(PlanetCalculator, PlutoMovesSmoothlyDayByDay)
{
    CPlanetCalculator calculator;
    double lastRa = 0.0;
    double lastDec = 0.0;
    double largestStep = 0.0;
    for (double jd = 2433282.5; jd <= 2469807.5; jd += 1.0) {
        calculator.SetTime(jd);
        double ra = 0.0;
        double dec = 0.0;
        calculator.GetPosition(CPlanetCalculator::kPluto, ra, dec);
        if (jd > 2433282.5) {
            largestStep = std::max(
                largestStep, erfa_oracle::SeparationArcsec(ra * kDegreesPerRadian, dec * kDegreesPerRadian,
                                                           lastRa * kDegreesPerRadian, lastDec * kDegreesPerRadian));
        }
        lastRa = ra;
        lastDec = dec;
    }
    RecordProperty("largest_daily_step_arcsec", erfa_oracle::Figure(largestStep));
    EXPECT_LT(largestStep, 160.0);
    EXPECT_GT(largestStep, 100.0);
}

} // namespace
