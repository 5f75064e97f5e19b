/*
 * Turns radians into hour or degree texts through one shared routine, which takes the size and the
 * sign apart because it splits a size that is not negative.
 */
#include "app/angle_format.h"

#include "app/number_guard.h"

namespace {

constexpr double kHoursPerRadian = 3.8197186342056018;
constexpr double kDegreesPerRadian = 57.29577951308402;

// What whole units and minutes leave over, in seconds: 5.5125 with 5 and 30 leaves 0.75 minutes,
// which reads " 45.0s".
CString SecondsSuffix(double units, int whole, int minutes)
{
    CString seconds;
    seconds.Format(u"%4.1lfs", ((units - whole) * 60 - minutes) * 60);
    seconds.TrimLeft(u' ');
    return u" " + seconds;
}

CString FormatUnits(double units, const WCHAR* format, int sign, int withSeconds)
{
    const int whole = TruncateToInt(units);
    const int minutes = TruncateToInt((units - whole) * 60);
    CString text;
    text.Format(format, sign * whole, minutes);
    // An int has no minus zero, so the sign is put in by hand: -0.5 degrees formats as " 0g 30m"
    // and ends as "-0g 30m".
    if (sign < 0 && whole == 0) {
        text.TrimLeft(u' ');
        text = u"-" + text;
    }
    if (withSeconds == 1)
        text += SecondsSuffix(units, whole, minutes);
    return text;
}

} // namespace

CString FormatRA(double radians, int withSeconds)
{
    return FormatUnits(radians * kHoursPerRadian, u"%2dh %2dm", 1, withSeconds);
}

CString FormatAngle(double radians, int withSeconds)
{
    return FormatUnits(radians * kDegreesPerRadian, u"%2dg %2dm", 1, withSeconds);
}

CString FormatSignedAngle(double radians, int withSeconds)
{
    const int sign = radians < 0 ? -1 : 1;
    return FormatUnits((sign < 0 ? -radians : radians) * kDegreesPerRadian, u"%2dg %2dm", sign, withSeconds);
}
