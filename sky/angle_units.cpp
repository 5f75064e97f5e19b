#include "sky/angle_units.h"

#include <cmath>
#include <limits>

namespace {

// Folds x into [0, turn] by whole turns: a negative x gains the fewest turns
// that bring it to 0 or above, an x above turn loses the fewest that bring
// it to turn or below. fmod is exact, so this gives the same double as
// adding or taking one turn at a time, without a loop whose length depends
// on the argument.
double FoldIntoTurn(double x, double turn)
{
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (x < 0.0) {
        double r = std::fmod(x, turn); // in (-turn, 0]
        return r < 0.0 ? r + turn : 0.0;
    }
    if (x > turn) {
        double r = std::fmod(x, turn); // in [0, turn)
        return r == 0.0 ? turn : r;
    }
    return x;
}

} // namespace

double Pi() { return 3.141592653589793; }
double DegToRad(double degrees) { return degrees * 0.017453292519943295; }
double RadToDeg(double radians) { return radians * 57.29577951308232; }
double RadToHours(double radians) { return radians * 3.819718634205488; }
double HoursToRad(double hours) { return hours * 0.26179938779914946; }
double HoursToDeg(double hours) { return hours * 15.0; }
double DegToHours(double degrees) { return degrees * (1.0 / 15.0); }

double DmsToDegrees(double degrees, double minutes, double seconds, int positive)
{
    if (positive != 0)
        return seconds / 3600.0 + minutes / 60.0 + degrees;
    return -degrees - minutes / 60.0 - seconds / 3600.0;
}

double NormalizeDegrees(double degrees) { return FoldIntoTurn(degrees, 360.0); }
double NormalizeHours(double hours) { return FoldIntoTurn(hours, 24.0); }
