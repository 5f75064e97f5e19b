// A point as the GPS reports it: latitude and longitude in radians, altitude
// in metres, its time and a speed in the unit of its source (knots from RMC
// sentences), with quick distance and direction operations on a sphere-like
// earth of the Krassovsky ellipse's size.
#pragma once

#include "gps/gps_time.h"

#include "platform/base/types.h"
#include "platform/framework/cstring.h"

class CGpsPoint {
public:
    CGpsPoint();
    CGpsPoint(double latitudeRadians, double longitudeRadians, double altitudeMetres);
    // Both texts in NMEA notation (see ParseNmeaAngle).
    CGpsPoint(LPCTSTR latitudeText, LPCTSTR longitudeText);
    CGpsPoint(const CGpsPoint& other);
    CGpsPoint& operator=(const CGpsPoint& other);
    virtual ~CGpsPoint();

    // Copies position, time and speed.
    void Assign(const CGpsPoint& other);

    // Radians from NMEA degrees and minutes, "dddmm.mmmm" without sign or
    // hemisphere letter.
    static double ParseNmeaAngle(LPCTSTR text);
    // "ddmm.mmmm,N,dddmm.mmmm,E" (the hemisphere letters from the signs).
    CString FormatNmea() const;
    CString GetName() const;
    CString GetDescription() const;
    // "day/month/year hour:minute:seconds" with the year less 2000.
    CString FormatTime() const;

    // Direction of the other point in radians counter-clockwise from east,
    // in (-pi, pi]; 0 for the same point.
    double DirectionTo(const CGpsPoint& other) const;
    // Radius of the point's parallel as a fraction of the equator's.
    double ParallelFactor() const;
    // An earth radius in metres that shrinks linearly towards the poles.
    double EarthRadius() const;
    // Earth-centred position in metres on that sphere.
    double GetX() const;
    double GetY() const;
    double GetZ() const;
    // Straight-line distance in metres.
    double DistanceTo(const CGpsPoint& other) const;
    // Metres north and east of the other point.
    double NorthDistance(const CGpsPoint& other) const;
    double EastDistance(const CGpsPoint& other) const;

    double latitude = 0.0;  // radians, north positive
    double longitude = 0.0; // radians, east positive
    double altitude = 0.0;  // metres
    CGpsTime time;
    double speed = 0.0; // unit of the source
};
