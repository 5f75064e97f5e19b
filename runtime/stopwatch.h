// Intervals in seconds from the platform's millisecond tick count, for log
// lines and progress reports.
#pragma once

#include "platform/base/types.h"

class Stopwatch {
public:
    // Started now.
    Stopwatch();

    void restart();
    // Seconds since the start, right across the wrap of the 32-bit tick
    // count (for intervals shorter than its period of about 49.7 days).
    double elapsed() const;
    // elapsed(), then restart().
    double lap();

private:
    DWORD start_ticks_;
};

// Seconds since the program started (its static initialisation).
double seconds_since_start();
