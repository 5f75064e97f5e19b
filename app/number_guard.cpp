/*
 * Brings doubles into a range, by clamping or by wrapping around the circle.
 */
#include "app/number_guard.h"

#include <cmath>

double ClampToRange(double value, double lowest, double highest)
{
    // Written negated because NaN fails every comparison and so lands here.
    if (!(value >= lowest))
        return lowest;
    if (value > highest)
        return highest;
    return value;
}

double FoldDegrees(double degrees)
{
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below.
    double folded = std::fmod(degrees, 360.0);
    if (folded < 0.0)
        folded += 360.0;
    // A tiny negative remainder rounds up to 360 itself.
    return folded >= 360.0 ? 0.0 : folded;
}
