/*
 * Works on the offset from start in 64 bits, testing it against the leading border first and the
 * trailing one second, so when the range is narrower than both borders the leading one wins.
 */
#include "skin/nine_grid.h"

#include <cstdint>

int map_nine_grid_axis(int p, int start, int end, int a, int b, int c, int d, bool stretch)
{
    if (p < start || p >= end) {
        return -1;
    }
    const std::int64_t offset = std::int64_t(p) - start;
    const std::int64_t left = b - a;
    if (offset <= left) {
        return int(a + offset);
    }
    const std::int64_t right_start = (std::int64_t(end) - start) - (d - c);
    if (offset >= right_start) {
        return int(d - (std::int64_t(end) - p));
    }
    // Here left < offset < right_start, so the divisor is at least 2.
    if (stretch) {
        // With a=0, b=3, c=5, d=8 over 20 pixels, offset 6 stretches to 3 + 3*2/14 = 3 but tiles
        // to 3 + 3%2 = 4.
        return int(b + (offset - left) * (c - b) / (right_start - left));
    }
    // An empty middle has no tile width to divide by.
    return c == b ? 0 : int(b + (offset - left) % (c - b));
}
