#include "sky/topocentric.h"

#include <cmath>

Vec3 ObserverGeocentricVector(double latitude, double siderealAngle)
{
    // Meeus eq. 11.1 at height 0: u is the reduced latitude on the ellipsoid.
    double u = std::atan(kEarthPolarRatio * std::tan(latitude));
    double rhoCos = std::cos(u);
    double rhoSin = kEarthPolarRatio * std::sin(u);
    // The projection's axes: the direction of ra is (cos ra, -sin ra).
    return {rhoCos * std::cos(siderealAngle), -rhoCos * std::sin(siderealAngle), rhoSin};
}

Vec3 TopocentricDirection(Vec3 geocentric, double distanceKm, double latitude, double siderealAngle)
{
    Vec3 body = Vec3Scale(geocentric, distanceKm / kEarthEquatorialRadiusKm);
    Vec3 seen = Vec3Sub(body, ObserverGeocentricVector(latitude, siderealAngle));
    double length = Vec3Length(seen);
    // An observer at the body's own place has no direction to it.
    if (length == 0.0)
        return geocentric;
    return Vec3Scale(seen, 1.0 / length);
}
