/*
 * Scales latitude and longitude by the shortened-pi factors of gps_angles.h and passes the height
 * through in metres.
 */
#include "gps/geo_vector.h"

#include "gps/gps_angles.h"

CGeoVector GeoDegreesToRadians(const CGeoVector& degrees)
{
    return {degrees.x * kGpsRadiansPerDegree, degrees.y * kGpsRadiansPerDegree, degrees.z};
}

CGeoVector GeoRadiansToDegrees(const CGeoVector& radians)
{
    return {radians.x * kGpsDegreesPerRadian, radians.y * kGpsDegreesPerRadian, radians.z};
}
