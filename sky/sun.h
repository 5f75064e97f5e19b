#pragma once

// The Sun's geocentric position from the Earth's VSOP87 series (Meeus,
// Astronomical Algorithms, ch. 25 and 26): geometric, FK5 and apparent
// longitude and latitude in degrees, and rectangular coordinates in AU.
// Every function takes a Julian Day, used as it comes.

#include "sky/vec3.h"

// Geometric longitude (Earth + 180, folded) and latitude (minus the Earth's),
// mean ecliptic and equinox of the date.
double SunLongitude(double jd);
double SunLatitude(double jd);
// The same for the equinox J2000.0.
double SunLongitudeJ2000(double jd);
double SunLatitudeJ2000(double jd);
// Geometric longitude and latitude reduced to the FK5 system.
double SunLongitudeFk5(double jd);
double SunLatitudeFk5(double jd);
// Apparent longitude (FK5, nutation, aberration; not folded) and latitude.
double SunApparentLongitude(double jd);
double SunApparentLatitude(double jd);

// Rectangular geocentric coordinates: mean equator and equinox of the date;
// ecliptic J2000.0; FK5 equator J2000.0; FK4 equator B1950.0; and the FK5
// J2000.0 vector precessed to the epoch epochJd.
Vec3 SunRectangularOfDate(double jd);
Vec3 SunRectangularEclipticJ2000(double jd);
Vec3 SunRectangularJ2000(double jd);
Vec3 SunRectangularB1950(double jd);
Vec3 SunRectangularAtEpoch(double jd, double epochJd);
