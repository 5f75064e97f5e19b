// Whole numbers from doubles read out of files: a plain cast of NaN or of a
// value beyond the int range is undefined, so those are pinned first.
#pragma once

#include <climits>
#include <cmath>

// Truncated toward zero; NaN gives 0, values beyond the int range its ends.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}
