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

    // The quality field as sent when it is empty.
    static constexpr int kQualityMissing = -1;

    // True when the line is a complete GGA sentence of any talker with a
    // valid time and a quality digit of 0 to 8 or an empty quality field.
    // Empty latitude and longitude fields, as receivers send them without a
    // fix, read as 0.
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
    // 0 no fix, 1 GPS fix, 2 differential fix, 4 for quality digit 3. The
    // digits 4 to 6 (RTK fixed, RTK float, dead reckoning) are kept as a
    // differential fix; 7 (manual input), 8 (simulator) and an empty field as
    // no fix, so that a stored point record reads as it always has.
    BYTE GetQuality() const { return m_quality; }
    // The quality digit as sent, 0 to 8, or kQualityMissing.
    int GetQualityDigit() const { return m_qualityDigit; }
    // A fix of the receiver's own (the digits 1 to 6).
    bool ReportsFix() const { return m_qualityDigit >= 1 && m_qualityDigit <= 6; }
    // No fix (0), or a place the receiver did not measure: typed in (7) or
    // made up by its simulator (8).
    bool ReportsNoFix() const { return m_qualityDigit == 0 || ReportsMadeUpPosition(); }
    bool ReportsMadeUpPosition() const { return m_qualityDigit == 7 || m_qualityDigit == 8; }
    // Both the latitude and the longitude field held an angle.
    bool HasPosition() const { return m_hasPosition; }
    // The altitude field held a number.
    bool HasAltitude() const { return m_hasAltitude; }

private:
    CGpsTime m_time;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_altitude = 0.0;
    double m_geoidSeparation = 0.0;
    double m_hdop = 0.0;
    int m_satellitesUsed = 0;
    BYTE m_quality = 0;
    int m_qualityDigit = 0;
    bool m_hasPosition = false;
    bool m_hasAltitude = false;
};
