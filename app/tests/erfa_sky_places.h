// Where an observer sees the stars and the solar-system bodies, worked out
// with ERFA alone, and the pixel of the sky view they should land on: the
// oracle of the sky layer's tests.
//
// Stars: the catalogue's J2000.0 place carried to the true equator of date
// (IAU 2006/2000A precession-nutation, eraPnm06a). Bodies: geometric places
// (no light time, no aberration, as the sky model keeps them) from eraEpv00,
// eraPlan94 and eraMoon98, seen from the observer on the WGS84 ellipsoid
// (topocentric). Earth rotation: the apparent sidereal time of universal time
// (eraGst06a). The sky model has no time scales, so one Julian Day of
// universal time serves as UT1 and TT.
#pragma once

namespace erfa_sky {

struct Observer {
    double latitudeDeg;  // geodetic, north positive
    double longitudeDeg; // east positive
};

// Azimuth from the north through the east and elevation, radians.
struct Horizontal {
    double azimuth;
    double elevation;
};

// Julian Day of universal time for a civil date and time on a clock
// zoneHours east of Greenwich.
double UniversalJd(int year, int month, int day, int hour, int minute, int second, double zoneHours);

// A catalogue star (J2000.0 right ascension and declination, radians).
Horizontal StarPlace(double ra, double dec, double jd, const Observer& observer);
// Body 0 Sun, 1 Moon, 2 Mercury, 3 Venus, 4 Mars ... 8 Neptune (Pluto has
// no ERFA ephemeris).
Horizontal BodyPlace(int body, double jd, const Observer& observer);

// The sky view looking at (azimuth, elevation) in degrees with `scale`
// pixels per unit of the view plane around (centreX, centreY): the
// orthographic projection onto the screen, each offset truncated toward zero.
struct ViewFrame {
    double azimuthDeg;
    double elevationDeg;
    double scale;
    int centreX;
    int centreY;
};
struct Pixel {
    int x;
    int y;
    bool inFront; // on the viewer's side of the sphere
    // The same place before truncation: pixels right of and above the centre.
    double right;
    double up;
};
Pixel ToPixel(const Horizontal& place, const ViewFrame& view);

} // namespace erfa_sky
