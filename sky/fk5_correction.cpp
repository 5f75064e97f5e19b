/*
 * Computes the small FK5 shifts in longitude and latitude from one shifted longitude, which both
 * functions derive from the date.
 */
#include "sky/fk5_correction.h"

#include <cmath>

#include "sky/angle_units.h"
#include "sky/julian_date.h"

namespace {

// lambda' = lambda - 1.397 T - 0.00031 T^2, radians.
double ShiftedLongitude(double longitude, double jd)
{
    double t = JulianCenturiesSinceJ2000(jd);
    return DegToRad(longitude - 1.397 * t - 0.00031 * t * t);
}

} // namespace

double Fk5CorrectionLongitude(double longitude, double latitude, double jd)
{
    double lambdaPrime = ShiftedLongitude(longitude, jd);
    // The bracket is in arcseconds, hence the 3600. At latitude 0 the tangent term vanishes and
    // -0.09033 arcseconds remain, about -0.000025 degrees.
    return (-0.09033 + 0.03916 * (std::cos(lambdaPrime) + std::sin(lambdaPrime)) * std::tan(DegToRad(latitude))) /
           3600.0;
}

double Fk5CorrectionLatitude(double longitude, double jd)
{
    double lambdaPrime = ShiftedLongitude(longitude, jd);
    return 0.03916 * (std::cos(lambdaPrime) - std::sin(lambdaPrime)) / 3600.0;
}
