#pragma once

// Coefficient tables of the planetary, lunar and Pluto series, compiled in
// from the CSV files of data/series by tools/series_tables.

#include <array>
#include <span>

// One term A cos(B + C tau) of an abridged VSOP87 series (Meeus, Astronomical
// Algorithms, Appendix III): A in 1e-8 rad or 1e-8 AU, B in radians, C in
// radians per Julian millennium.
struct SeriesTerm {
    double a;
    double b;
    double c;
};

using SeriesTable = std::span<const SeriesTerm>;

// The series S0, S1, ... of one heliocentric coordinate, by ascending power
// of tau; the coordinate is S0 + S1 tau + S2 tau^2 + ...
struct CoordinateSeries {
    std::array<SeriesTable, 6> byPower;
    int powerCount;
};

// Heliocentric ecliptic coordinates, mean ecliptic and equinox of the date
// (VSOP87D), and the Earth's longitude and latitude for the equinox J2000.0
// (VSOP87B; their first series are the VSOP87D ones, the radius is shared).
extern const CoordinateSeries kEarthLongitudeSeries;
extern const CoordinateSeries kEarthLatitudeSeries;
extern const CoordinateSeries kEarthRadiusSeries;
extern const CoordinateSeries kEarthLongitudeJ2000Series;
extern const CoordinateSeries kEarthLatitudeJ2000Series;
extern const CoordinateSeries kMercuryLongitudeSeries;
extern const CoordinateSeries kMercuryLatitudeSeries;
extern const CoordinateSeries kMercuryRadiusSeries;
extern const CoordinateSeries kVenusLongitudeSeries;
extern const CoordinateSeries kVenusLatitudeSeries;
extern const CoordinateSeries kVenusRadiusSeries;
extern const CoordinateSeries kMarsLongitudeSeries;
extern const CoordinateSeries kMarsLatitudeSeries;
extern const CoordinateSeries kMarsRadiusSeries;
extern const CoordinateSeries kJupiterLongitudeSeries;
extern const CoordinateSeries kJupiterLatitudeSeries;
extern const CoordinateSeries kJupiterRadiusSeries;
extern const CoordinateSeries kSaturnLongitudeSeries;
extern const CoordinateSeries kSaturnLatitudeSeries;
extern const CoordinateSeries kSaturnRadiusSeries;
extern const CoordinateSeries kUranusLongitudeSeries;
extern const CoordinateSeries kUranusLatitudeSeries;
extern const CoordinateSeries kUranusRadiusSeries;
extern const CoordinateSeries kNeptuneLongitudeSeries;
extern const CoordinateSeries kNeptuneLatitudeSeries;
extern const CoordinateSeries kNeptuneRadiusSeries;

// Multipliers of the Moon's fundamental arguments D, M, M', F in one row of
// Meeus's Tables 47.A and 47.B.
struct MoonTermArguments {
    double d;
    double m;
    double mPrime;
    double f;
};

// Table 47.A coefficients: sigmaL of sin(arg) in 1e-6 degree (longitude),
// sigmaR of cos(arg) in 1e-3 km (distance).
struct MoonLongitudeDistanceCoefficients {
    double sigmaL;
    double sigmaR;
};

// Table 47.B coefficient: sigmaB of sin(arg) in 1e-6 degree (latitude).
struct MoonLatitudeCoefficient {
    double sigmaB;
};

// Table 47.A and 47.B as parallel arrays: row n of the arguments goes with
// row n of the coefficients.
extern const std::span<const MoonTermArguments> kMoonLongitudeDistanceArguments;
extern const std::span<const MoonLongitudeDistanceCoefficients> kMoonLongitudeDistanceCoefficients;
extern const std::span<const MoonTermArguments> kMoonLatitudeArguments;
extern const std::span<const MoonLatitudeCoefficient> kMoonLatitudeCoefficients;

// Multipliers of Pluto's arguments J, S, P in one row of Meeus's Table 37.A.
struct PlutoTermArguments {
    double i;
    double j;
    double k;
};

// Sine and cosine coefficients of one coordinate in one row of Table 37.A:
// 1e-6 degree for longitude and latitude, 1e-7 AU for the radius.
struct PlutoTermCoefficients {
    double sine;
    double cosine;
};

// Table 37.A as four parallel arrays.
extern const std::span<const PlutoTermArguments> kPlutoArguments;
extern const std::span<const PlutoTermCoefficients> kPlutoLongitudeCoefficients;
extern const std::span<const PlutoTermCoefficients> kPlutoLatitudeCoefficients;
extern const std::span<const PlutoTermCoefficients> kPlutoRadiusCoefficients;
