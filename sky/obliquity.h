// Obliquity of the ecliptic (Meeus, Astronomical Algorithms, ch. 22).
#pragma once

// Mean obliquity epsilon0, degrees, from Laskar's polynomial (Meeus 22.3).
double MeanObliquity(double jd);
// Mean obliquity plus the nutation in obliquity, degrees.
double TrueObliquity(double jd);
