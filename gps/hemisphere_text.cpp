/*
 * Writes an angle given in radians as hemisphere letters followed by whole degrees and minutes;
 * the letters alone carry the sign.
 */
#include "gps/hemisphere_text.h"

#include <cmath>

#include "gps/gps_angles.h"
#include "gps/whole_number.h"

namespace {
// Longer texts come only from damaged values; the cut keeps them short.
constexpr int kMaxNumberTextLength = 40;
} // namespace

CString FormatHemisphereAngle(double radians, LPCTSTR positive, LPCTSTR negative, bool positiveIncludesZero,
                              LPCTSTR minutesFormat)
{
    const bool isPositive = positiveIncludesZero ? radians >= 0.0 : radians > 0.0;
    const double degrees = std::fabs(radians) * kGpsDegreesPerRadian;
    const int wholeDegrees = TruncateToInt(degrees);
    CString number;
    // 52.5 degrees give 52 and 30.0, so minutesFormat must take an int and then a double.
    number.Format(minutesFormat, wholeDegrees, (degrees - wholeDegrees) * 60.0);
    CString text = isPositive ? positive : negative;
    text += number.Left(kMaxNumberTextLength);
    return text;
}
