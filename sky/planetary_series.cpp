#include "sky/planetary_series.h"

#include <array>
#include <cmath>

#include "sky/angle_units.h"
#include "sky/series_tables.h"

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kJulianMillenniaPerDay = 2.737850787132101e-06; // the double nearest 1/365250
constexpr double kRadiansToDegrees = 57.29577951308232;

// S = sum of A cos(B + C tau), in table order, each term as A cos(C tau + B).
double SumSeries(SeriesTable series, double tau)
{
    double sum = 0.0;
    for (const SeriesTerm& term : series) {
        sum += term.a * std::cos(term.c * tau + term.b);
    }
    return sum;
}

// S0 + S1 tau + S2 tau^2 + ..., in units of 1e-8 (rad or AU) scaled to 1: the
// powers of tau by repeated multiplication, the sum taken from the highest
// power down, ((S5 tau^5 + S4 tau^4) + ...) + S0.
double EvaluateCoordinate(const CoordinateSeries& coordinate, double jd)
{
    double tau = (jd - kJ2000) * kJulianMillenniaPerDay;
    std::array<double, 6> tauPower{};
    tauPower[0] = 1.0;
    for (int k = 1; k < coordinate.powerCount; ++k)
        tauPower[k] = tauPower[k - 1] * tau;

    double value = 0.0;
    for (int k = coordinate.powerCount - 1; k >= 1; --k) {
        value += SumSeries(coordinate.byPower[k], tau) * tauPower[k];
    }
    value += SumSeries(coordinate.byPower[0], tau);
    return value * 1e-8;
}

double LongitudeDegrees(const CoordinateSeries& coordinate, double jd)
{
    return NormalizeDegrees(EvaluateCoordinate(coordinate, jd) * kRadiansToDegrees);
}

double LatitudeDegrees(const CoordinateSeries& coordinate, double jd)
{
    return EvaluateCoordinate(coordinate, jd) * kRadiansToDegrees;
}

double RadiusAu(const CoordinateSeries& coordinate, double jd) { return EvaluateCoordinate(coordinate, jd); }

} // namespace

double EarthLongitude(double jd) { return LongitudeDegrees(kEarthLongitudeSeries, jd); }
double EarthLatitude(double jd) { return LatitudeDegrees(kEarthLatitudeSeries, jd); }
double EarthRadius(double jd) { return RadiusAu(kEarthRadiusSeries, jd); }
double EarthLongitudeJ2000(double jd) { return LongitudeDegrees(kEarthLongitudeJ2000Series, jd); }
double EarthLatitudeJ2000(double jd) { return LatitudeDegrees(kEarthLatitudeJ2000Series, jd); }

double MercuryLongitude(double jd) { return LongitudeDegrees(kMercuryLongitudeSeries, jd); }
double MercuryLatitude(double jd) { return LatitudeDegrees(kMercuryLatitudeSeries, jd); }
double MercuryRadius(double jd) { return RadiusAu(kMercuryRadiusSeries, jd); }

double VenusLongitude(double jd) { return LongitudeDegrees(kVenusLongitudeSeries, jd); }
double VenusLatitude(double jd) { return LatitudeDegrees(kVenusLatitudeSeries, jd); }
double VenusRadius(double jd) { return RadiusAu(kVenusRadiusSeries, jd); }

double MarsLongitude(double jd) { return LongitudeDegrees(kMarsLongitudeSeries, jd); }
double MarsLatitude(double jd) { return LatitudeDegrees(kMarsLatitudeSeries, jd); }
double MarsRadius(double jd) { return RadiusAu(kMarsRadiusSeries, jd); }

double JupiterLongitude(double jd) { return LongitudeDegrees(kJupiterLongitudeSeries, jd); }
double JupiterLatitude(double jd) { return LatitudeDegrees(kJupiterLatitudeSeries, jd); }
double JupiterRadius(double jd) { return RadiusAu(kJupiterRadiusSeries, jd); }

double SaturnLongitude(double jd) { return LongitudeDegrees(kSaturnLongitudeSeries, jd); }
double SaturnLatitude(double jd) { return LatitudeDegrees(kSaturnLatitudeSeries, jd); }
double SaturnRadius(double jd) { return RadiusAu(kSaturnRadiusSeries, jd); }

double UranusLongitude(double jd) { return LongitudeDegrees(kUranusLongitudeSeries, jd); }
double UranusLatitude(double jd) { return LatitudeDegrees(kUranusLatitudeSeries, jd); }
double UranusRadius(double jd) { return RadiusAu(kUranusRadiusSeries, jd); }

double NeptuneLongitude(double jd) { return LongitudeDegrees(kNeptuneLongitudeSeries, jd); }
double NeptuneLatitude(double jd) { return LatitudeDegrees(kNeptuneLatitudeSeries, jd); }
double NeptuneRadius(double jd) { return RadiusAu(kNeptuneRadiusSeries, jd); }
