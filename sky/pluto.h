#pragma once

// Pluto's heliocentric position, ecliptic and equinox J2000.0, after Meeus,
// Astronomical Algorithms, ch. 37 (Table 37.A, 43 terms). The fit holds for
// the years 1885 to 2099. Every function takes a Julian Day, used as it comes.

double PlutoLongitude(double jd); // degrees, folded to [0, 360]
double PlutoLatitude(double jd);  // degrees
double PlutoRadius(double jd);    // AU
