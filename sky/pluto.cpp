#include "sky/pluto.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "sky/angle_units.h"
#include "sky/julian_date.h"
#include "sky/series_tables.h"

namespace {

// Sum of A sin(alpha) + B cos(alpha) over the rows of Table 37.A for one
// coordinate, alpha = i J + j S + k P with the mean longitudes J, S of
// Jupiter and Saturn and P of Pluto (degrees, not folded).
double SumPlutoTerms(std::span<const PlutoTermCoefficients> coefficients, double jd)
{
    double t = JulianCenturiesSinceJ2000(jd);
    double j = 34.35 + 3034.9057 * t;
    double s = 50.08 + 1222.1138 * t;
    double p = 238.96 + 144.96 * t;
    double sum = 0.0;
    for (std::size_t n = 0; n < kPlutoArguments.size(); ++n) {
        const PlutoTermArguments& row = kPlutoArguments[n];
        double alpha = DegToRad(row.i * j + row.j * s + row.k * p);
        sum += coefficients[n].sine * std::sin(alpha) + coefficients[n].cosine * std::cos(alpha);
    }
    return sum;
}

} // namespace

double PlutoLongitude(double jd)
{
    double t = JulianCenturiesSinceJ2000(jd);
    return NormalizeDegrees(238.958116 + 144.96 * t + SumPlutoTerms(kPlutoLongitudeCoefficients, jd) * 1e-6);
}

double PlutoLatitude(double jd) { return SumPlutoTerms(kPlutoLatitudeCoefficients, jd) * 1e-6 - 3.908239; }

double PlutoRadius(double jd) { return SumPlutoTerms(kPlutoRadiusCoefficients, jd) * 1e-7 + 40.7241346; }
