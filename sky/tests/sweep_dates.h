#pragma once

// Julian Days spread evenly from 1800 January 1 to 2200 January 1 for the
// comparisons with ERFA; the step is no whole number of days, so the time of
// day varies too.
#include <vector>

inline std::vector<double> SweepDates1800To2200(int count)
{
    const double first = 2378496.5;
    const double last = 2524593.5;
    std::vector<double> dates;
    dates.reserve(count + 1);
    for (int i = 0; i <= count; ++i)
        dates.push_back(first + (last - first) * i / count);
    return dates;
}
