// Doubles brought into range before they are used. Settings read back from
// the registry and values typed into the dialogs can be anything, and a
// plain cast of NaN or of a value beyond the int range is undefined; every
// conversion of the program's doubles to whole numbers goes through
// TruncateToInt (truncated toward zero, NaN gives 0, values beyond the int
// range its ends).
#pragma once

#include "gps/whole_number.h"

// The value held within lowest to highest; a value that is no number
// becomes lowest.
double ClampToRange(double value, double lowest, double highest);

// Degrees folded into [0, 360); the value must be finite.
double FoldDegrees(double degrees);
