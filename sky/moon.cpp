/*
 * Computes the Moon's geocentric longitude, latitude and distance by summing periodic terms,
 * together with its mean angles, nodes and perigee. For a place, ComputeArguments gathers the
 * angles of the moment, TermTrigOf takes the sines and cosines of all table rows in one pass, and
 * the coefficients are summed with their eccentricity weights. Longitude and latitude then get a
 * few terms from outside the tables. Longitude and distance share one sum, which
 * LongitudeDistanceAt keeps per thread for the last Julian Day. Public angles are in degrees, term
 * arguments in radians.
 */
#include "sky/moon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "sky/angle_units.h"
#include "sky/julian_date.h"
#include "sky/nutation.h"
#include "sky/series_tables.h"
#include "sky/vector_trig.h"

namespace {

constexpr double kEarthEquatorialRadiusKm = 6378.14;

// T and its powers by repeated multiplication.
struct Powers {
    double t;
    double t2;
    double t3;
    double t4;
};

Powers PowersOfT(double jd)
{
    double t = JulianCenturiesSinceJ2000(jd);
    double t2 = t * t;
    double t3 = t2 * t;
    return {t, t2, t3, t3 * t};
}

// The fundamental arguments of one moment in radians, with E and the
// additive arguments A1, A2, A3 (Meeus 47.7 to 47.9 ff.).
struct MoonArguments {
    // Kept in degrees beside the radian copy, because MoonLongitude adds its series to it in
    // degrees.
    double meanLongitudeDegrees;
    double meanLongitude;
    double meanElongation;
    double sunMeanAnomaly;
    double moonMeanAnomaly;
    double argumentOfLatitude;
    double eccentricity;
    double a1;
    double a2;
    double a3;
};

MoonArguments ComputeArguments(double jd)
{
    double t = JulianCenturiesSinceJ2000(jd);
    // Starts uninitialised, so a field added to the struct must also be assigned here.
    MoonArguments arguments;
    arguments.meanLongitudeDegrees = MoonMeanLongitude(jd);
    arguments.meanLongitude = DegToRad(arguments.meanLongitudeDegrees);
    arguments.meanElongation = DegToRad(MoonMeanElongation(jd));
    arguments.sunMeanAnomaly = DegToRad(SunMeanAnomaly(jd));
    arguments.moonMeanAnomaly = DegToRad(MoonMeanAnomaly(jd));
    arguments.argumentOfLatitude = DegToRad(MoonArgumentOfLatitude(jd));
    arguments.eccentricity = EccentricityFactor(jd);
    // Folding before the conversion takes out whole turns, of which A2 gains more than 1300 per
    // century.
    arguments.a1 = DegToRad(NormalizeDegrees(119.75 + 131.849 * t));
    arguments.a2 = DegToRad(NormalizeDegrees(53.09 + 479264.290 * t));
    arguments.a3 = DegToRad(NormalizeDegrees(313.45 + 481266.484 * t));
    return arguments;
}

// arg = d D + m M + m' M' + f F of one table row, radians.
double TermArgument(const MoonTermArguments& row, const MoonArguments& arguments)
{
    return row.d * arguments.meanElongation + row.m * arguments.sunMeanAnomaly +
           row.mPrime * arguments.moonMeanAnomaly + row.f * arguments.argumentOfLatitude;
}

// The terms in M carry the Earth's orbital eccentricity: E once for M = +-1, E^2 for +-2.
double EccentricityWeight(const MoonTermArguments& row, double eccentricity)
{
    // The sign of M does not change the weight, so -1 counts as 1; rows without M get 1.
    double m = std::fabs(row.m);
    if (m == 1.0)
        return eccentricity;
    if (m == 2.0)
        return eccentricity * eccentricity;
    return 1.0;
}

// sigmaL is in millionths of a degree and sigmaR in thousandths of a kilometre, until
// MoonLongitude and MoonDistance scale them.
struct LongitudeDistanceSums {
    double sigmaL;
    double sigmaR;
};

// The rows of Tables 47.A and 47.B; both have 60.
constexpr std::size_t kMaxMoonTerms = 64;

// The sines and cosines of the arguments of a table's rows, taken in one
// pass of the vector routine.
struct TermTrig {
    std::size_t count = 0;
    double sines[kMaxMoonTerms + vector_trig::kPadding];
    double cosines[kMaxMoonTerms + vector_trig::kPadding];
};

TermTrig TermTrigOf(std::span<const MoonTermArguments> rows, const MoonArguments& arguments)
{
    TermTrig trig;
    // The limit keeps the loops inside the fixed arrays; a table of more than 64 rows needs a
    // larger kMaxMoonTerms.
    trig.count = std::min(rows.size(), kMaxMoonTerms);
    // Zero-filled so that the entries past the count, padding included, hold defined values.
    double args[kMaxMoonTerms + vector_trig::kPadding] = {};
    for (std::size_t n = 0; n < trig.count; ++n)
        args[n] = TermArgument(rows[n], arguments);
    vector_trig::SinesAndCosines(args, trig.sines, trig.cosines, static_cast<int>(trig.count));
    return trig;
}

// The periodic terms of Table 47.A, summed from 0 in table order.
LongitudeDistanceSums SumLongitudeDistance(const MoonArguments& arguments)
{
    const TermTrig trig = TermTrigOf(kMoonLongitudeDistanceArguments, arguments);
    LongitudeDistanceSums sums{0.0, 0.0};
    for (std::size_t n = 0; n < trig.count; ++n) {
        // Row n here belongs to row n of the arguments, so both tables must keep the same order.
        const MoonLongitudeDistanceCoefficients& coefficients = kMoonLongitudeDistanceCoefficients[n];
        double weight = EccentricityWeight(kMoonLongitudeDistanceArguments[n], arguments.eccentricity);
        sums.sigmaL += coefficients.sigmaL * trig.sines[n] * weight;
        sums.sigmaR += coefficients.sigmaR * trig.cosines[n] * weight;
    }
    return sums;
}

// The sums of the last moment asked for: the Moon's longitude and its
// distance (for the topocentric place) come from the same terms.
const LongitudeDistanceSums& LongitudeDistanceAt(double jd, const MoonArguments& arguments)
{
    // NaN is unequal to every number, so the first call on a thread computes the sums.
    thread_local double rememberedJd = std::nan("");
    thread_local LongitudeDistanceSums remembered{0.0, 0.0};
    // Only jd is compared, so the arguments passed in must have been computed from that same jd.
    if (jd != rememberedJd) {
        remembered = SumLongitudeDistance(arguments);
        rememberedJd = jd;
    }
    // A later call on this thread for another jd overwrites what the reference shows; the callers
    // read their field at once.
    return remembered;
}

// The periodic terms of Table 47.B, likewise.
double SumLatitude(const MoonArguments& arguments)
{
    const TermTrig trig = TermTrigOf(kMoonLatitudeArguments, arguments);
    double sigmaB = 0.0;
    for (std::size_t n = 0; n < trig.count; ++n)
        sigmaB += kMoonLatitudeCoefficients[n].sigmaB * trig.sines[n] *
                  EccentricityWeight(kMoonLatitudeArguments[n], arguments.eccentricity);
    return sigmaB;
}

} // namespace

double MoonMeanLongitude(double jd)
{
    Powers p = PowersOfT(jd);
    // At T = 1 the linear term is 481267.88 degrees, or 1336 turns and 307.88 degrees; the fold
    // removes the turns.
    return NormalizeDegrees(218.3164477 + 481267.88123421 * p.t - 0.0015786 * p.t2 + p.t3 / 538841.0 -
                            p.t4 / 65194000.0);
}

double MoonMeanElongation(double jd)
{
    Powers p = PowersOfT(jd);
    return NormalizeDegrees(297.8501921 + 445267.1114034 * p.t - 0.0018819 * p.t2 + p.t3 / 545868.0 -
                            p.t4 / 113065000.0);
}

double SunMeanAnomaly(double jd)
{
    Powers p = PowersOfT(jd);
    return NormalizeDegrees(357.5291092 + 35999.0502909 * p.t - 0.0001536 * p.t2 + p.t3 / 24490000.0);
}

double MoonMeanAnomaly(double jd)
{
    Powers p = PowersOfT(jd);
    return NormalizeDegrees(134.9633964 + 477198.8675055 * p.t + 0.0087414 * p.t2 + p.t3 / 69699.0 - p.t4 / 14712000.0);
}

double MoonArgumentOfLatitude(double jd)
{
    Powers p = PowersOfT(jd);
    return NormalizeDegrees(93.2720950 + 483202.0175233 * p.t - 0.0036539 * p.t2 - p.t3 / 3526000.0 +
                            p.t4 / 863310000.0);
}

double EccentricityFactor(double jd)
{
    Powers p = PowersOfT(jd);
    return 1.0 - 0.002516 * p.t - 0.0000074 * p.t2;
}

double MoonLongitude(double jd)
{
    MoonArguments a = ComputeArguments(jd);
    double sigmaL = LongitudeDistanceAt(jd, a).sigmaL;
    // These terms go into a local copy, so the remembered table sum stays as it was for the next
    // call.
    sigmaL = sigmaL + 3958.0 * std::sin(a.a1) + 1962.0 * std::sin(a.meanLongitude - a.argumentOfLatitude) +
             318.0 * std::sin(a.a2);
    // Millionths of a degree and arcseconds both become degrees here; the fold comes last because
    // the corrections can cross 0 or 360.
    return NormalizeDegrees(sigmaL * 1e-6 + NutationInLongitude(jd) / 3600.0 + a.meanLongitudeDegrees);
}

double MoonDistance(double jd)
{
    MoonArguments a = ComputeArguments(jd);
    // A sigmaR of -20000000 means -20000 km and gives 365000.56 km.
    return 385000.56 + LongitudeDistanceAt(jd, a).sigmaR * 0.001;
}

double MoonLatitude(double jd)
{
    MoonArguments a = ComputeArguments(jd);
    double sigmaB = SumLatitude(a);
    sigmaB = sigmaB - 2235.0 * std::sin(a.meanLongitude) + 382.0 * std::sin(a.a3) +
             175.0 * std::sin(a.a1 - a.argumentOfLatitude) + 175.0 * std::sin(a.a1 + a.argumentOfLatitude) +
             127.0 * std::sin(a.meanLongitude - a.moonMeanAnomaly) -
             115.0 * std::sin(a.meanLongitude + a.moonMeanAnomaly);
    // Not folded, so a latitude south of the ecliptic stays negative.
    return sigmaB * 1e-6;
}

// A distance of 385000.56 km gives about 0.95 degrees; a positive one below the Earth's radius
// puts the ratio above 1, where asin yields NaN.
double MoonParallax(double distanceKm) { return RadToDeg(std::asin(kEarthEquatorialRadiusKm / distanceKm)); }

double MoonDistanceFromParallax(double parallaxDegrees)
{
    // The parallax must not be 0, since its sine is the divisor.
    return kEarthEquatorialRadiusKm / std::sin(DegToRad(parallaxDegrees));
}

double MoonMeanNode(double jd)
{
    Powers p = PowersOfT(jd);
    // The negative rate carries the node backwards, one turn in 360 / 1934.136 centuries, about
    // 18.6 years.
    return NormalizeDegrees(125.0445479 - 1934.1362891 * p.t + 0.0020754 * p.t2 + p.t3 / 467441.0 - p.t4 / 60616000.0);
}

double MoonMeanPerigee(double jd)
{
    Powers p = PowersOfT(jd);
    // The perigee moves forwards, one turn in about 8.85 years.
    return NormalizeDegrees(83.3532465 + 4069.0137287 * p.t - 0.0103200 * p.t2 - p.t3 / 80053.0 + p.t4 / 18999000.0);
}

double MoonTrueNode(double jd)
{
    double d = DegToRad(MoonMeanElongation(jd));
    double m = DegToRad(SunMeanAnomaly(jd));
    double mPrime = DegToRad(MoonMeanAnomaly(jd));
    double f = DegToRad(MoonArgumentOfLatitude(jd));
    // The five corrections shift the node by less than 2 degrees from its mean place, since their
    // coefficients add up to 1.9682.
    return NormalizeDegrees(MoonMeanNode(jd) - 1.4979 * std::sin(2.0 * (d - f)) - 0.1500 * std::sin(m) -
                            0.1226 * std::sin(2.0 * d) + 0.1176 * std::sin(2.0 * f) -
                            0.0801 * std::sin(2.0 * (mPrime - f)));
}
