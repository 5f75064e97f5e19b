// The RMC sentence (recommended minimum data): date and time, status,
// position, speed and course.
#pragma once

#include "gps/gps_fix.h"
#include "gps/gps_point.h"
#include "gps/gps_time.h"

#include "platform/base/types.h"

class CNmeaRMC {
public:
    CNmeaRMC();
    virtual ~CNmeaRMC();

    // True when the line is a complete RMC sentence of any talker with a
    // valid time and date, a speed that is finite and not negative and a
    // finite course (folded into [0, 360)). A failed parse may leave status,
    // latitude and longitude of this line; the time keeps the last one that
    // parsed.
    bool Parse(LPCTSTR line);

    // Time and date, position in radians, speed in knots, course in degrees.
    CGpsFix GetFix() const;
    // Time and position in radians.
    CGpsPoint GetPoint() const;

    const CGpsTime& GetTime() const { return m_time; }
    // 1 when the receiver flagged the data valid ('A'), else 0.
    BYTE GetStatus() const { return m_status; }
    double GetLatitude() const { return m_latitude; }   // degrees, north positive
    double GetLongitude() const { return m_longitude; } // degrees, east positive
    double GetSpeed() const { return m_speed; }         // knots
    double GetCourse() const { return m_course; }       // degrees from true north, [0, 360)

private:
    CGpsTime m_time;
    BYTE m_status = 0;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_speed = 0.0;
    double m_course = 0.0;
};
