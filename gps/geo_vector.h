// A point or offset of three doubles: (latitude, longitude, height) in
// radians and metres where it is geodetic, (x, y, z) in metres where it is
// earth-centred, earth-fixed.
#pragma once

struct CGeoVector {
    double x = 0.0; // latitude (radians), or x (metres)
    double y = 0.0; // longitude (radians), or y (metres)
    double z = 0.0; // height (metres), or z (metres)
};

// Latitude and longitude between degrees and radians; the height is copied.
CGeoVector GeoDegreesToRadians(const CGeoVector& degrees);
CGeoVector GeoRadiansToDegrees(const CGeoVector& radians);
