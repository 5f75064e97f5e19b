// Angle units and range folding of the astronomy functions, with the full
// double-precision pi. (The projection family keeps its own shortened pi.)
#pragma once

double Pi();
double DegToRad(double degrees);
double RadToDeg(double radians);
double RadToHours(double radians);
double HoursToRad(double hours);
double HoursToDeg(double hours);
double DegToHours(double degrees);

// positive != 0: deg + min/60 + sec/3600; positive == 0: all three negated.
double DmsToDegrees(double degrees, double minutes, double seconds, int positive);

// Whole turns are added to a negative angle until it reaches 0 or above, and
// taken from an angle above 360 until it is 360 or below: 360 and 720 give
// 360, 0 stays 0. A NaN or infinite angle gives NaN.
double NormalizeDegrees(double degrees);
// The same with 24 hours.
double NormalizeHours(double hours);
