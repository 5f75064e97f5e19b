// A reference ellipsoid: geodetic and earth-centred, earth-fixed (ECEF)
// coordinates, straight-line distances, local offsets and azimuths.
//
// Geodetic vectors are (latitude, longitude, height) in radians and metres;
// ECEF vectors are (x, y, z) in metres, x towards longitude 0 on the equator,
// z towards the north pole.
#pragma once

#include "gps/geo_vector.h"

class CEllipsoid {
public:
    // Kinds 2 and 4 both name the ellipsoid of a = 6378160 m, 1/f = 298.25.
    enum Kind {
        kWgs84 = 1,
        kKrassovsky = 3,
        kInternational1924 = 5,
    };

    // Kinds other than 1 to 5 give WGS-84.
    explicit CEllipsoid(int kind);
    virtual ~CEllipsoid();

    int GetKind() const { return m_kind; }
    double GetSemiMajorAxis() const { return m_a; }
    double GetSemiMinorAxis() const { return m_b; }
    double GetFlattening() const { return m_f; }
    double GetEccentricitySquared() const { return m_e2; }

    CGeoVector ToEcef(double latitude, double longitude, double height) const;
    void PointToEcef(const CGeoVector& geodetic, CGeoVector& ecef) const;
    // As PointToEcef on the ellipsoid's surface: the height is not read.
    void SurfaceToEcef(const CGeoVector& geodetic, CGeoVector& ecef) const;
    void FromEcef(const CGeoVector& ecef, CGeoVector& geodetic) const;

    // Straight-line (chord) distance in metres.
    double Distance(const CGeoVector& p1, const CGeoVector& p2) const;
    // The same between the points' feet on the surface.
    double SurfaceDistance(const CGeoVector& p1, const CGeoVector& p2) const;
    // (north, east, up) of p2 seen from p1, in metres.
    CGeoVector LocalOffsets(const CGeoVector& p1, const CGeoVector& p2) const;
    // (metres per degree of longitude, metres per degree of latitude, 0) at p.
    CGeoVector DegreeScale(const CGeoVector& p) const;
    // Direction from p1 to p2 in radians from north through east, 0 .. 2 pi.
    double Azimuth(const CGeoVector& p1, const CGeoVector& p2) const;

private:
    // Radius of curvature in the prime vertical.
    double PrimeVerticalRadius(double latitude) const;

    int m_kind;
    double m_a;  // semi-major axis, metres
    double m_b;  // semi-minor axis, metres
    double m_f;  // flattening (a - b) / a
    double m_e2; // first eccentricity squared 2f - f^2
};
