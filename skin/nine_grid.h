// The nine-grid mapping of one axis: from a point of the drawn range to the
// source pixel under it.
//
// The source range [a, d) has fixed borders [a, b) and [c, d) that keep
// their size; the middle [b, c) is stretched or tiled over what the drawn
// range leaves between the borders.
#pragma once

// The source coordinate under p when [a, d) is drawn over [start, end);
// -1 outside the drawn range.
int map_nine_grid_axis(int p, int start, int end, int a, int b, int c, int d, bool stretch);
