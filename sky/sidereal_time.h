// Sidereal time at Greenwich (Meeus, Astronomical Algorithms, ch. 12).
// The argument is a Julian Day in universal time.
#pragma once

// Mean sidereal time, hours in [0, 24].
double GreenwichMeanSiderealTime(double jd);
// Apparent sidereal time (mean time plus the equation of the equinoxes),
// hours in [0, 24].
double GreenwichApparentSiderealTime(double jd);
