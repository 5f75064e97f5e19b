// The place of a nearby body as the observer sees it: the geocentric
// direction corrected for the observer's offset from the Earth's centre
// (the parallax; for the Moon up to about 1 degree).
//
// Vectors are on the projection's equatorial axes of date (x towards ra 0,
// y towards ra 270 degrees, z to the north pole); angles in radians.
#pragma once

#include "sky/vec3.h"

// Equatorial radius of the Earth, km, and the ratio of its polar radius to
// it (flattening 1/298.257), after Meeus, Astronomical Algorithms, ch. 11.
inline constexpr double kEarthEquatorialRadiusKm = 6378.14;
inline constexpr double kEarthPolarRatio = 0.99664719;

// The observer at sea level at geodetic latitude `latitude` under the local
// sidereal angle `siderealAngle`, from the Earth's centre, in equatorial
// radii (Meeus eq. 11.1: rho cos phi', rho sin phi').
Vec3 ObserverGeocentricVector(double latitude, double siderealAngle);

// Unit vector from the observer to a body in the geocentric direction
// `geocentric` (a unit vector) at distanceKm from the Earth's centre.
Vec3 TopocentricDirection(Vec3 geocentric, double distanceKm, double latitude, double siderealAngle);
