/*
 * Derives the Sun's place from the Earth's by reversing the direction and keeping the distance.
 * The geometric angles feed the FK5 ones, which in turn feed the apparent angles and the
 * rectangular vector of date. The J2000.0, B1950.0 and epoch vectors take another path: they all
 * start from the J2000.0 ecliptic vector, built from the geometric angles without the FK5
 * corrections.
 */
#include "sky/sun.h"

#include <cmath>

#include "sky/angle_units.h"
#include "sky/coordinate_frames.h"
#include "sky/fk5_correction.h"
#include "sky/nutation.h"
#include "sky/obliquity.h"
#include "sky/planetary_series.h"

namespace {

constexpr double kAberrationConstantArcsec = 20.4898; // aberration of a body at 1 AU, Meeus 25.10

// (R cos B cos L, R cos B sin L, R sin B) of angles in degrees.
Vec3 SphericalToRectangular(double longitude, double latitude, double radius)
{
    double l = DegToRad(longitude);
    double b = DegToRad(latitude);
    return {radius * std::cos(b) * std::cos(l), radius * std::cos(b) * std::sin(l), radius * std::sin(b)};
}

} // namespace

double SunLongitude(double jd) { return NormalizeDegrees(EarthLongitude(jd) + 180.0); }
double SunLatitude(double jd) { return -EarthLatitude(jd); }
double SunLongitudeJ2000(double jd) { return NormalizeDegrees(EarthLongitudeJ2000(jd) + 180.0); }
double SunLatitudeJ2000(double jd) { return -EarthLatitudeJ2000(jd); }

double SunLongitudeFk5(double jd)
{
    // The correction is added after the fold, so the result can fall just outside 0 to 360.
    double longitude = SunLongitude(jd);
    return longitude + Fk5CorrectionLongitude(longitude, SunLatitude(jd), jd);
}

double SunLatitudeFk5(double jd) { return SunLatitude(jd) + Fk5CorrectionLatitude(SunLongitude(jd), jd); }

double SunApparentLongitude(double jd)
{
    // Nutation and aberration come in arcseconds, hence the divisions by 3600. At 1 AU the
    // aberration takes off 20.4898 / 3600 = 0.00569 degrees, and less at a greater distance.
    return SunLongitudeFk5(jd) + NutationInLongitude(jd) / 3600.0 -
           (kAberrationConstantArcsec / EarthRadius(jd)) / 3600.0;
}

double SunApparentLatitude(double jd) { return SunLatitudeFk5(jd); }

Vec3 SunRectangularOfDate(double jd)
{
    double lambda = DegToRad(SunLongitudeFk5(jd));
    double beta = DegToRad(SunLatitudeFk5(jd));
    double radius = EarthRadius(jd);
    double epsilon = DegToRad(MeanObliquity(jd));
    // The ecliptic vector turned about the x axis by the obliquity; x points to the equinox, which
    // both systems share, so it stays as it is.
    return {radius * std::cos(beta) * std::cos(lambda),
            radius * (std::cos(beta) * std::sin(lambda) * std::cos(epsilon) - std::sin(beta) * std::sin(epsilon)),
            radius * (std::cos(beta) * std::sin(lambda) * std::sin(epsilon) + std::sin(beta) * std::cos(epsilon))};
}

Vec3 SunRectangularEclipticJ2000(double jd)
{
    return SphericalToRectangular(SunLongitudeJ2000(jd), SunLatitudeJ2000(jd), EarthRadius(jd));
}

Vec3 SunRectangularJ2000(double jd) { return EclipticToFk5(SunRectangularEclipticJ2000(jd)); }
Vec3 SunRectangularB1950(double jd) { return EclipticToB1950(SunRectangularEclipticJ2000(jd)); }

Vec3 SunRectangularAtEpoch(double jd, double epochJd) { return PrecessVector(SunRectangularJ2000(jd), epochJd); }
