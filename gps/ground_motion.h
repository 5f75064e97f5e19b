// Course and speed over ground as sentences and tracks give them. A course
// must be a finite angle and is folded into one turn; a speed must be finite
// and not negative. Anything else is a damaged field, refused by its reader,
// so that no infinity reaches the view's whole-degree angles.
#pragma once

// Folds a course in degrees into [0, 360); false when it is not finite.
bool FoldCourseDegrees(double& degrees);
// The same for a course in radians, into [0, 2 pi).
bool FoldCourseRadians(double& radians);
// False for a negative or non-finite speed.
bool IsGroundSpeed(double speed);
