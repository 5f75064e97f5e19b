// Nutation in longitude and obliquity, IAU 1980 theory as abridged in
// Meeus, Astronomical Algorithms, ch. 22 (Table 22.A, 63 terms), and its
// effect on right ascension and declination (ch. 23).
#pragma once

// Delta psi, arcseconds.
double NutationInLongitude(double jd);
// Delta epsilon, arcseconds.
double NutationInObliquity(double jd);

// Nutation in right ascension and in declination of a star at (ra hours,
// dec degrees) for the obliquity (degrees) and the nutation deltaPsi and
// deltaEpsilon; the result has the unit of the two nutation arguments.
double NutationInRightAscension(double raHours, double decDegrees, double obliquityDegrees, double deltaPsi,
                                double deltaEpsilon);
double NutationInDeclination(double raHours, double decDegrees, double obliquityDegrees, double deltaPsi,
                             double deltaEpsilon);
