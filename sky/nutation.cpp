#include "sky/nutation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "sky/angle_units.h"
#include "sky/julian_date.h"
#include "sky/nutation_table.h"
#include "sky/vector_trig.h"

namespace {

struct Nutation {
    double longitude; // delta psi, arcseconds
    double obliquity; // delta epsilon, arcseconds
};

// Meeus ch. 22: the fundamental arguments (degrees), then the 63 periodic
// terms of Table 22.A summed in table order.
Nutation ComputeNutation(double jd)
{
    double t = JulianCenturiesSinceJ2000(jd);
    double t2 = t * t;
    double t3 = t2 * t;
    // Mean elongation of the Moon from the Sun.
    double d = NormalizeDegrees(297.85036 + 445267.11148 * t - 0.0019142 * t2 + t3 / 189474.0);
    // Mean anomaly of the Sun.
    double m = NormalizeDegrees(357.52772 + 35999.05034 * t - 0.0001603 * t2 - t3 / 300000.0);
    // Mean anomaly of the Moon.
    double mPrime = NormalizeDegrees(134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250.0);
    // Moon's argument of latitude.
    double f = NormalizeDegrees(93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270.0);
    // Longitude of the ascending node of the Moon's mean orbit.
    double omega = NormalizeDegrees(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000.0);

    // The sines and cosines of all the terms' arguments in one pass of the
    // vector routine; the sums keep the table order.
    constexpr std::size_t kMaxTerms = 64; // the table has 63
    const std::size_t count = std::min(kNutationTerms.size(), kMaxTerms);
    double arguments[kMaxTerms + vector_trig::kPadding] = {};
    double sines[kMaxTerms + vector_trig::kPadding];
    double cosines[kMaxTerms + vector_trig::kPadding];
    for (std::size_t n = 0; n < count; ++n) {
        const NutationTerm& term = kNutationTerms[n];
        arguments[n] = DegToRad(term.kD * d + term.kM * m + term.kMprime * mPrime + term.kF * f + term.kOmega * omega);
    }
    vector_trig::SinesAndCosines(arguments, sines, cosines, static_cast<int>(count));

    Nutation nutation{0.0, 0.0};
    for (std::size_t n = 0; n < count; ++n) {
        const NutationTerm& term = kNutationTerms[n];
        nutation.longitude += sines[n] * (term.a + term.b * t) * 0.0001;
        nutation.obliquity += cosines[n] * (term.c + term.d * t) * 0.0001;
    }
    return nutation;
}

// The nutation of the last moment asked for: the sidereal time, the Moon,
// the Sun and the obliquity of one moment all need it, both components.
const Nutation& NutationAt(double jd)
{
    thread_local double rememberedJd = std::nan("");
    thread_local Nutation remembered{0.0, 0.0};
    if (jd != rememberedJd) {
        remembered = ComputeNutation(jd);
        rememberedJd = jd;
    }
    return remembered;
}

} // namespace

double NutationInLongitude(double jd) { return NutationAt(jd).longitude; }

double NutationInObliquity(double jd) { return NutationAt(jd).obliquity; }

// Meeus ch. 23, eq. 23.1.
double NutationInRightAscension(double raHours, double decDegrees, double obliquityDegrees, double deltaPsi,
                                double deltaEpsilon)
{
    double ra = HoursToRad(raHours);
    double dec = DegToRad(decDegrees);
    double epsilon = DegToRad(obliquityDegrees);
    return (std::cos(epsilon) + std::sin(epsilon) * std::sin(ra) * std::tan(dec)) * deltaPsi -
           (std::cos(ra) * std::tan(dec)) * deltaEpsilon;
}

// The declination does not enter the first-order term.
double NutationInDeclination(double raHours, double /*decDegrees*/, double obliquityDegrees, double deltaPsi,
                             double deltaEpsilon)
{
    double ra = HoursToRad(raHours);
    double epsilon = DegToRad(obliquityDegrees);
    return (std::sin(epsilon) * std::cos(ra)) * deltaPsi + std::sin(ra) * deltaEpsilon;
}
