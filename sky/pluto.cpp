#include "sky/pluto.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <span>

#include "sky/angle_units.h"
#include "sky/julian_date.h"
#include "sky/series_tables.h"
#include "sky/vector_trig.h"

namespace {

// The table has 43 rows.
constexpr std::size_t kMaxPlutoTerms = 64;

// The sine and cosine of every row's argument alpha = i J + j S + k P, with
// the mean longitudes J, S of Jupiter and Saturn and P of Pluto (degrees,
// not folded), for the last moment asked: the longitude, latitude and
// radius of one moment share them.
struct PlutoArgumentTrig {
    double jd = std::nan("");
    std::size_t count = 0;
    double sine[kMaxPlutoTerms + vector_trig::kPadding];
    double cosine[kMaxPlutoTerms + vector_trig::kPadding];
};

const PlutoArgumentTrig& ArgumentTrigAt(double jd)
{
    thread_local PlutoArgumentTrig trig;
    if (trig.jd == jd)
        return trig;
    double t = JulianCenturiesSinceJ2000(jd);
    double j = 34.35 + 3034.9057 * t;
    double s = 50.08 + 1222.1138 * t;
    double p = 238.96 + 144.96 * t;
    trig.count = std::min(kPlutoArguments.size(), kMaxPlutoTerms);
    double alpha[kMaxPlutoTerms + vector_trig::kPadding] = {};
    for (std::size_t n = 0; n < trig.count; ++n) {
        const PlutoTermArguments& row = kPlutoArguments[n];
        alpha[n] = DegToRad(row.i * j + row.j * s + row.k * p);
    }
    vector_trig::SinesAndCosines(alpha, trig.sine, trig.cosine, static_cast<int>(trig.count));
    trig.jd = jd;
    return trig;
}

// Sum of A sin(alpha) + B cos(alpha) over the rows of Table 37.A for one
// coordinate.
double SumPlutoTerms(std::span<const PlutoTermCoefficients> coefficients, double jd)
{
    const PlutoArgumentTrig& trig = ArgumentTrigAt(jd);
    double sum = 0.0;
    for (std::size_t n = 0; n < trig.count && n < coefficients.size(); ++n)
        sum += coefficients[n].sine * trig.sine[n] + coefficients[n].cosine * trig.cosine[n];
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
