#include "app/tick_gate.h"

#include "app/number_guard.h"

#include "platform/kernel/clock.h"

void CTickGate::Reset()
{
    last = 0;
    count = 0;
    base = 0;
}

void CTickGate::Tick()
{
    const DWORD now = GetTickCount();
    if (last != 0 && last < now) {
        // Both products wrap modulo 2^32 before they are subtracted; the
        // difference, taken as a double, is then rounded to whole counts.
        const DWORD difference = now * kCountsPerSecond - last * kCountsPerSecond;
        count += static_cast<DWORD>(TruncateToInt(static_cast<double>(difference) * 0.001 + 0.5));
    } else {
        count += 1;
    }
    last = now;
}
