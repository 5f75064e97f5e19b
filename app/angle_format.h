// The popup's angle texts. All truncate toward zero and never round, so a
// right ascension of 23h59m50s reads "23h 59m".
#pragma once

#include "platform/framework/cstring.h"

// Hours and minutes, "%2dh %2dm"; with seconds, " %4.1lfs" without its
// leading blanks after them.
CString FormatRA(double radians, int withSeconds);
// Degrees and minutes, "%2dg %2dm", seconds as FormatRA.
CString FormatAngle(double radians, int withSeconds);
// As FormatAngle of the size, with the sign before the degrees; a negative
// angle of less than one degree still starts with "-".
CString FormatSignedAngle(double radians, int withSeconds);
