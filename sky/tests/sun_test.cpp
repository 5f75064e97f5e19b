// The Sun: Meeus's worked examples and the rectangular coordinates against
// ERFA's heliocentric Earth (eraEpv00).

#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sky/sun.h"
#include "sky/tests/erfa_oracle.h"

namespace {

constexpr double kOct13 = 2448908.5; // 1992 October 13.0 (Meeus, examples 25.b and 26.a)

TEST(Sun, LongitudesOnMeeusExample)
{
    EXPECT_NEAR(SunLongitude(kOct13), 199.907372, 0.5e-6);
    EXPECT_NEAR(SunLongitudeFk5(kOct13), 199.907347, 0.5e-6);
    EXPECT_NEAR(SunApparentLongitude(kOct13), 199.90606, 0.5e-5);
}

TEST(Sun, RectangularCoordinatesOnMeeusExample)
{
    Vec3 ofDate = SunRectangularOfDate(kOct13);
    EXPECT_NEAR(ofDate.x, -0.9379952, 0.5e-7);
    EXPECT_NEAR(ofDate.y, -0.3116544, 0.5e-7);
    EXPECT_NEAR(ofDate.z, -0.1351215, 0.5e-7);

    // Meeus prints Z = -0.13577924, worked from a longitude rounded to six
    // decimals; the series give -0.1357792330.
    Vec3 j2000 = SunRectangularJ2000(kOct13);
    EXPECT_NEAR(j2000.x, -0.93739590, 0.5e-8);
    EXPECT_NEAR(j2000.y, -0.31316793, 0.5e-8);
    EXPECT_NEAR(j2000.z, -0.13577924, 1e-8);
}

// The Sun's geocentric vector against minus ERFA's heliocentric Earth,
// in AU: J2000.0 (ICRS axes, which FK5 J2000.0 matches to 0.02"), the mean
// equator of date, and fixed epochs; the series' own error, about 0.7", is
// 3.5e-6 AU. B1950.0 against eraFk54z, which adds the E-terms of aberration
// (up to 0.34") and the FK4 equinox correction that a pure rotation leaves out.
TEST(Sun, RectangularCoordinatesAgreeWithErfa)
{
    const double epochs[] = {2415020.3135, 2433282.4235, 2469807.5}; // B1900, B1950, J2100
    double maxJ2000 = 0.0;
    double maxOfDate = 0.0;
    double maxAtEpoch = 0.0;
    double maxB1950Arcsec = 0.0;
    int epochIndex = 0;
    for (double jd : erfa_oracle::SweepDates(400)) {
        Vec3 sun = Vec3Negate(erfa_oracle::HeliocentricEarth(jd));
        maxJ2000 = std::max(maxJ2000, Vec3Length(Vec3Sub(SunRectangularJ2000(jd), sun)));
        maxOfDate =
            std::max(maxOfDate, Vec3Length(Vec3Sub(SunRectangularOfDate(jd), erfa_oracle::ToEquatorOfDate(sun, jd))));
        double epoch = epochs[epochIndex++ % 3];
        maxAtEpoch =
            std::max(maxAtEpoch,
                     Vec3Length(Vec3Sub(SunRectangularAtEpoch(jd, epoch), erfa_oracle::ToEquatorOfDate(sun, epoch))));

        double p[3] = {sun.x, sun.y, sun.z};
        double ra2000 = 0.0;
        double dec2000 = 0.0;
        eraC2s(p, &ra2000, &dec2000);
        double ra1950 = 0.0;
        double dec1950 = 0.0;
        double dra = 0.0;
        double ddec = 0.0;
        eraFk54z(ra2000, dec2000, 1950.0, &ra1950, &dec1950, &dra, &ddec);
        Vec3 b1950 = SunRectangularB1950(jd);
        double q[3] = {b1950.x, b1950.y, b1950.z};
        double ra = 0.0;
        double dec = 0.0;
        eraC2s(q, &ra, &dec);
        maxB1950Arcsec = std::max(maxB1950Arcsec, eraSeps(ra, dec, ra1950, dec1950) * 206264.80624709636);
    }
    RecordProperty("SunJ2000_au", erfa_oracle::Figure(maxJ2000));
    RecordProperty("SunOfDate_au", erfa_oracle::Figure(maxOfDate));
    RecordProperty("SunAtEpoch_au", erfa_oracle::Figure(maxAtEpoch));
    RecordProperty("SunB1950_arcsec", erfa_oracle::Figure(maxB1950Arcsec));
    EXPECT_LE(maxJ2000, 4.0e-6);     // measured 3.59e-6 AU
    EXPECT_LE(maxOfDate, 4.7e-6);    // measured 4.23e-6 AU
    EXPECT_LE(maxAtEpoch, 4.8e-6);   // measured 4.32e-6 AU
    EXPECT_LE(maxB1950Arcsec, 1.25); // measured 1.14"
}

} // namespace
