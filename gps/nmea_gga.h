// The GGA sentence: time, position, fix quality, satellites used, HDOP and
// altitude.
#pragma once

#include "gps/gps_fix.h"
#include "gps/gps_time.h"

#include "platform/base/types.h"

class CNmeaGGA {
public:
    CNmeaGGA();
    virtual ~CNmeaGGA();

    // True when the line is a complete GGA sentence of any talker with a
    // valid time and a quality digit of 0 to 3. Empty latitude and
    // longitude fields, as receivers send them without a fix, read as 0.
    bool Parse(LPCTSTR line);

    // Time of day (the date as it stood in the record), position in
    // radians, altitude, HDOP as the dop, the satellites used, and flags
    // from the quality and the satellite count.
    CGpsFix GetFix() const;

    const CGpsTime& GetTime() const { return m_time; }
    double GetLatitude() const { return m_latitude; }               // degrees, north positive
    double GetLongitude() const { return m_longitude; }             // degrees, east positive
    double GetAltitude() const { return m_altitude; }               // metres above the geoid
    double GetGeoidSeparation() const { return m_geoidSeparation; } // metres
    double GetHdop() const { return m_hdop; }
    int GetSatellitesUsed() const { return m_satellitesUsed; }
    // 0 no fix, 1 GPS fix, 2 differential fix, 4 for quality digit 3.
    BYTE GetQuality() const { return m_quality; }

private:
    CGpsTime m_time;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_altitude = 0.0;
    double m_geoidSeparation = 0.0;
    double m_hdop = 0.0;
    int m_satellitesUsed = 0;
    BYTE m_quality = 0;
};
