/*
 * Computes where stars and solar system bodies stand for an observer, and on which pixel of a
 * view, using the ERFA astronomy library. A local time becomes a Julian date, the date gives the
 * orientation of the true equator and the sidereal time, and these turn a direction into azimuth
 * and elevation, which the last step projects onto the screen. Star and body places share the same
 * path to the horizon; bodies are first shifted from the Earth's centre to the observer.
 * Directions are purely geometric: no refraction, aberration or light time is applied.
 */
#include "app/tests/erfa_sky_places.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace erfa_sky {
namespace {

constexpr double kDegToRad = ERFA_DD2R;

struct TrueEquatorFrame {
    double npb[3][3]; // GCRS -> true equator and equinox of date
    double gast;      // apparent sidereal time at Greenwich, radians
};

TrueEquatorFrame FrameOf(double jd)
{
    TrueEquatorFrame frame{};
    // ERFA takes dates in two parts that it adds; here the whole date goes in the first. The one
    // jd serves as both universal and terrestrial time.
    eraPnm06a(jd, 0.0, frame.npb);
    frame.gast = eraGst06a(jd, 0.0, jd, 0.0);
    return frame;
}

// A direction of the true equator of date to the observer's horizon.
Horizontal ToHorizontal(double ofDate[3], const TrueEquatorFrame& frame, const Observer& observer)
{
    double ra = 0.0;
    double dec = 0.0;
    eraC2s(ofDate, &ra, &dec);
    // Longitude counts positive to the east. The angle is not brought into one turn, as eraHd2ae
    // uses only its sine and cosine.
    const double hourAngle = frame.gast + observer.longitudeDeg * kDegToRad - ra;
    Horizontal place{};
    eraHd2ae(hourAngle, dec, observer.latitudeDeg * kDegToRad, &place.azimuth, &place.elevation);
    return place;
}

// Geocentric position of the body, AU, GCRS axes.
void GeocentricBody(int body, double jd, double out[3])
{
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(jd, 0.0, heliocentric, barycentric);
    // Body numbers: 0 is the Sun, 1 the Moon, 2 Mercury, 3 Venus, and from 4 (Mars) on they agree
    // with eraPlan94. The Moon's position is geocentric already and needs no shift.
    if (body == 1) {
        double moon[2][3];
        eraMoon98(jd, 0.0, moon);
        eraCp(moon[0], out);
        return;
    }
    if (body == 0) {
        // The Sun seen from the Earth is the Earth seen from the Sun, reversed.
        eraSxp(-1.0, heliocentric[0], out);
        return;
    }
    double planet[2][3];
    // eraPlan94 counts Mercury 1, Venus 2, the Earth-Moon barycentre 3, Mars 4 ...
    eraPlan94(jd, 0.0, body == 2 ? 1 : body == 3 ? 2 : body, planet);
    eraPmp(planet[0], heliocentric[0], out);
}

} // namespace

double UniversalJd(int year, int month, int day, int hour, int minute, int second, double zoneHours)
{
    double base = 0.0;
    double midnight = 0.0;
    eraCal2jd(year, month, day, &base, &midnight);
    // Zones east of Greenwich are positive and are subtracted: 22:00 in zone 1 is 21:00 universal,
    // 0.875 of a day after midnight.
    return base + midnight + (hour + minute / 60.0 + second / 3600.0 - zoneHours) / 24.0;
}

Horizontal StarPlace(double ra, double dec, double jd, const Observer& observer)
{
    TrueEquatorFrame frame = FrameOf(jd);
    double j2000[3];
    eraS2c(ra, dec, j2000);
    double ofDate[3];
    eraRxp(frame.npb, j2000, ofDate);
    return ToHorizontal(ofDate, frame, observer);
}

Horizontal BodyPlace(int body, double jd, const Observer& observer)
{
    TrueEquatorFrame frame = FrameOf(jd);
    double geocentric[3];
    GeocentricBody(body, jd, geocentric);
    double ofDate[3];
    eraRxp(frame.npb, geocentric, ofDate);

    // The observer's place turned with the Earth to the true equator of date.
    double terrestrial[3];
    eraGd2gc(ERFA_WGS84, observer.longitudeDeg * kDegToRad, observer.latitudeDeg * kDegToRad, 0.0, terrestrial);
    double rotation[3][3];
    eraIr(rotation);
    // The angle is negative because this goes from Earth-fixed axes to the celestial ones, against
    // the usual direction.
    eraRz(-frame.gast, rotation);
    double site[3];
    eraRxp(rotation, terrestrial, site);
    // Metres to astronomical units, the unit of the body's position, so that the two can be
    // subtracted. The shift matters most for the Moon, which it can move by about a degree.
    eraSxp(1.0 / ERFA_DAU, site, site);

    double seen[3];
    eraPmp(ofDate, site, seen);
    return ToHorizontal(seen, frame, observer);
}

Pixel ToPixel(const Horizontal& place, const ViewFrame& view)
{
    const double a = view.azimuthDeg * kDegToRad;
    const double e = view.elevationDeg * kDegToRad;
    // The axes are north, east and up, with azimuth counted from north through east.
    double h[3] = {std::cos(place.azimuth) * std::cos(place.elevation),
                   std::sin(place.azimuth) * std::cos(place.elevation), std::sin(place.elevation)};
    // Line of sight, the screen's right (east of it) and up.
    double sight[3] = {std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
    double right[3] = {-std::sin(a), std::cos(a), 0.0};
    double up[3] = {-std::cos(a) * std::sin(e), -std::sin(a) * std::sin(e), std::cos(e)};
    // The projection is parallel, so a point behind the viewer falls on the same pixel as one in
    // front; only the sign of depth tells them apart.
    const double depth = eraPdp(h, sight);
    const double across = eraPdp(h, right);
    const double upward = eraPdp(h, up);
    // Screen y grows downwards, hence the minus. The casts cut towards zero, so offsets of 0.7 and
    // -0.7 both land on the centre pixel; the uncut offsets are returned as well.
    return {view.centreX + static_cast<int>(across * view.scale), view.centreY - static_cast<int>(upward * view.scale),
            depth > 0.0, across * view.scale, upward * view.scale};
}

} // namespace erfa_sky
