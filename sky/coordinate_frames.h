// Conversions between the equatorial, ecliptic, horizontal and galactic
// frames (Meeus, Astronomical Algorithms, ch. 13), the ecliptic-to-
// equatorial axes of FK5 J2000.0 and FK4 B1950.0 (ch. 26) and the
// precession of a rectangular vector (ch. 21). Angles in degrees, right
// ascension and hour angle in hours.
#pragma once

#include "sky/coord_pair.h"
#include "sky/vec3.h"

// (ra hours, dec, obliquity) -> (longitude in [0, 360), latitude).
CoordPair EquatorialToEcliptic(double raHours, double dec, double obliquity);
// (longitude, latitude, obliquity) -> (ra hours in [0, 24), dec).
CoordPair EclipticToEquatorial(double longitude, double latitude, double obliquity);
// (hour angle hours, dec, observer latitude) -> (azimuth from the south
// towards the west in [0, 360), altitude).
CoordPair HourAngleToHorizontal(double hourAngleHours, double dec, double latitude);
// (azimuth from the south, altitude, observer latitude) -> (hour angle
// hours in [0, 24), dec).
CoordPair HorizontalToHourAngle(double azimuth, double altitude, double latitude);
// B1950.0 (ra hours, dec) -> galactic (l, b).
CoordPair EquatorialToGalactic(double raHours, double dec);
// Galactic (l, b) -> B1950.0 (ra hours, dec).
CoordPair GalacticToEquatorial(double l, double b);

// Rectangular coordinates on the dynamical ecliptic and equinox J2000.0 to
// the FK5 equator J2000.0, and to the FK4 equator B1950.0.
Vec3 EclipticToFk5(Vec3 v);
Vec3 EclipticToB1950(Vec3 v);

// Precession of a rectangular equatorial vector from J2000.0 to the epoch
// of jd.
Vec3 PrecessVector(Vec3 v, double jd);
