// A pair of spherical angles: the longitude-like angle (longitude, right
// ascension, azimuth, hour angle) first, then the latitude-like one
// (latitude, declination, altitude).
#pragma once

struct CoordPair {
    double lon;
    double lat;
};
