// Reduction of VSOP87 ecliptic coordinates to the FK5 system (Meeus,
// Astronomical Algorithms, ch. 32, eq. 32.3). Degrees in and out.
#pragma once

double Fk5CorrectionLongitude(double longitude, double latitude, double jd);
double Fk5CorrectionLatitude(double longitude, double jd);
