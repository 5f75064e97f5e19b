// Truncation of a double toward zero into an int that is defined for every
// argument: NaN gives 0 and values beyond the int range give its ends (as a
// saturating hardware conversion does), instead of undefined behaviour.
#pragma once

#include <climits>
#include <cmath>

inline int SaturatingTruncate(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0)
        return INT_MAX;
    if (x <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(x);
}
