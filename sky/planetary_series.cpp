#include "sky/planetary_series.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sky/angle_units.h"
#include "sky/series_tables.h"
#include "sky/vector_trig.h"

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kJulianMillenniaPerDay = 2.737850787132101e-06; // the double nearest 1/365250
constexpr double kRadiansToDegrees = 57.29577951308232;

// The terms of one coordinate at most; the largest (Saturn's longitude)
// has 307.
constexpr int kMaxTerms = 512;

// S0 + S1 tau + S2 tau^2 + ..., in units of 1e-8 (rad or AU) scaled to 1,
// where Sk is the sum of A cos(B + C tau) over the terms of power k in table
// order: the powers of tau by repeated multiplication, the sum taken from
// the highest power down, ((S5 tau^5 + S4 tau^4) + ...) + S0. The cosines of
// all the coordinate's terms are taken in one pass of the vector routine.
double EvaluateCoordinate(const CoordinateSeries& coordinate, double jd)
{
    double tau = (jd - kJ2000) * kJulianMillenniaPerDay;
    std::array<double, 6> tauPower{};
    tauPower[0] = 1.0;
    for (int k = 1; k < coordinate.powerCount; ++k)
        tauPower[k] = tauPower[k - 1] * tau;

    double arguments[kMaxTerms + vector_trig::kPadding];
    double cosines[kMaxTerms + vector_trig::kPadding];
    std::array<int, 7> start{};
    int total = 0;
    for (int k = 0; k < coordinate.powerCount; ++k) {
        start[k] = total;
        const SeriesTerm* terms = coordinate.byPower[k].data();
        const int n = std::min(static_cast<int>(coordinate.byPower[k].size()), kMaxTerms - total);
        for (int i = 0; i < n; ++i)
            arguments[total + i] = terms[i].c * tau + terms[i].b;
        total += n;
    }
    start[coordinate.powerCount] = total;
    // The vector routine reads whole vectors: the lanes past the last term
    // take a defined argument.
    for (int i = total; i < total + vector_trig::kPadding; ++i)
        arguments[i] = 0.0;
    vector_trig::Cosines(arguments, cosines, total);

    auto sum_of_power = [&](int k) {
        const SeriesTerm* terms = coordinate.byPower[k].data();
        const double* c = cosines + start[k];
        const int n = start[k + 1] - start[k];
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += terms[i].a * c[i];
        return sum;
    };
    double value = 0.0;
    for (int k = coordinate.powerCount - 1; k >= 1; --k) {
        value += sum_of_power(k) * tauPower[k];
    }
    value += sum_of_power(0);
    return value * 1e-8;
}

// The value of each coordinate at the last moment it was asked for: the
// Sun's place repeats the Earth's series, and the sky asks for the same
// moment many times (drawing, identifying, finding).
double EvaluateCoordinateOnce(const CoordinateSeries& coordinate, double jd)
{
    struct Remembered {
        const CoordinateSeries* coordinate = nullptr;
        double jd = 0.0;
        double value = 0.0;
    };
    // More than the 29 coordinates there are.
    thread_local std::array<Remembered, 32> remembered{};
    for (Remembered& entry : remembered) {
        if (entry.coordinate == &coordinate) {
            if (entry.jd != jd) {
                entry.value = EvaluateCoordinate(coordinate, jd);
                entry.jd = jd;
            }
            return entry.value;
        }
        if (entry.coordinate == nullptr) {
            entry = Remembered{&coordinate, jd, EvaluateCoordinate(coordinate, jd)};
            return entry.value;
        }
    }
    return EvaluateCoordinate(coordinate, jd);
}

double LongitudeDegrees(const CoordinateSeries& coordinate, double jd)
{
    return NormalizeDegrees(EvaluateCoordinateOnce(coordinate, jd) * kRadiansToDegrees);
}

double LatitudeDegrees(const CoordinateSeries& coordinate, double jd)
{
    return EvaluateCoordinateOnce(coordinate, jd) * kRadiansToDegrees;
}

double RadiusAu(const CoordinateSeries& coordinate, double jd) { return EvaluateCoordinateOnce(coordinate, jd); }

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
