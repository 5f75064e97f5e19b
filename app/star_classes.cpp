// The stars' colour classes and size classes.
#include "app/sky_objects.h"

namespace {

// Indexed by the result of ColourColumn, so the order must follow its classes from the lowest B-V
// to the highest.
constexpr COLORREF kClassColours[5] = {RGB(0, 255, 255), RGB(255, 255, 255), RGB(255, 255, 0), RGB(255, 127, 0),
                                       RGB(255, 0, 0)};

} // namespace

int CSkyObjects::ColourColumn(double bv)
{
    if (bv < 0.0)
        return 0;
    if (bv < 0.5)
        return 1;
    if (bv < 1.0)
        return 2;
    if (bv < 1.5)
        return 3;
    return 4;
}

COLORREF CSkyObjects::StarColour(double bv) { return kClassColours[ColourColumn(bv)]; }

int CSkyObjects::MagnitudeRow(double v)
{
    // The floors run from faint to bright and the first one exceeded decides: 2.7 first exceeds
    // 2.5, at i = 4, and gives row 3. Exactly 1.0 exceeds none and gets row 0.
    static constexpr double kRowFloors[7] = {4.5, 4.0, 3.5, 3.0, 2.5, 2.0, 1.0};
    for (int i = 0; i < 7; ++i)
        if (v > kRowFloors[i])
            return 7 - i;
    return 0;
}

int CSkyObjects::StarSizeClass(double v)
{
    if (v > 4.0)
        return 5;
    if (v > 2.5)
        return 7;
    if (v > 0.0)
        return 8;
    return 5;
}
