// The view's clock: a counter of about 33 counts per second, driven by the
// 30 ms timer from GetTickCount, and the one-second slice of the tick (30
// counts, about 0.91 s). The arithmetic is unsigned 32-bit throughout, so
// both the tick counter's wrap (about 49.7 days) and that of the products
// (now x 33 wraps about every 36 hours) keep the count moving forward.
#pragma once

#include "platform/base/types.h"

class CTickGate {
public:
    static constexpr DWORD kCountsPerSecond = 33;
    static constexpr DWORD kSliceCounts = 30;

    // All three fields 0.
    void Reset();
    // Advances the count by the time since the last tick, rounded to whole
    // counts; by 1 on the first tick and whenever the tick counter did not
    // move forward.
    void Tick();
    // Whether 30 counts have passed since the last slice ran.
    bool IsDue() const { return count - base >= kSliceCounts; }
    // Marks the slice as run now.
    void StartSlice() { base = count; }

    DWORD last = 0;  // GetTickCount of the previous tick; 0 = none yet
    DWORD count = 0; // about 33 per second
    DWORD base = 0;  // the count when the last slice ran
};
