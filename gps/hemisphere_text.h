// The text of a latitude or longitude as the receiver and the position
// object show it: the hemisphere's letters, the whole degrees and the
// minutes, e.g. "N 52 31.4000'".
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cstring.h"

// `positive` when the angle is above zero (or zero too, when
// `positiveIncludesZero`), else `negative`; then `minutesFormat` ("%i
// %2.4f'") of the whole degrees and the minutes of |radians|.
CString FormatHemisphereAngle(double radians, LPCTSTR positive, LPCTSTR negative, bool positiveIncludesZero,
                              LPCTSTR minutesFormat);
