#include "gps/nmea_gga.h"

#include "gps/gps_angles.h"
#include "gps/nmea_field_readers.h"

namespace {

// Feet (unit letter F) to metres, as the receiver has always counted them.
constexpr double kMetresPerFoot = 0.305;

bool ReadGgaPosition(CNmeaFieldScanner& scanner, std::size_t degreeUnits, double maxDegrees, WCHAR negativeLetter,
                     double& degrees)
{
    CNmeaField angle;
    CNmeaField letter;
    double value = 0.0;
    if (!scanner.Next(angle) || !scanner.Next(letter))
        return false;
    if (!angle.IsEmpty() && !NmeaReadDegreesMinutes(angle, degreeUnits, maxDegrees, value))
        return false;
    degrees = letter.First() == negativeLetter ? -value : value;
    return true;
}

// A distance and its unit letter.
bool ReadGgaDistance(CNmeaFieldScanner& scanner, double& metres)
{
    CNmeaField number;
    CNmeaField unit;
    double value = 0.0;
    if (!scanner.Next(number) || !NmeaFieldToDouble(number, value) || !scanner.Next(unit))
        return false;
    metres = (unit.First() == u'F' || unit.First() == u'f') ? value * kMetresPerFoot : value;
    return true;
}

} // namespace

CNmeaGGA::CNmeaGGA() = default;
CNmeaGGA::~CNmeaGGA() = default;

bool CNmeaGGA::Parse(LPCTSTR line)
{
    if (!CNmeaFieldScanner::HasIdentifier(line, "GGA"))
        return false;
    m_quality = 0;
    CNmeaFieldScanner scanner(line);
    CNmeaField field;
    scanner.Next(field); // "$xxGGA"

    if (!scanner.Next(field) || !NmeaReadClockTime(field, m_time))
        return false;
    if (!ReadGgaPosition(scanner, 2, 90.0, u'S', m_latitude) || !ReadGgaPosition(scanner, 3, 180.0, u'W', m_longitude))
        return false;

    if (!scanner.Next(field))
        return false;
    switch (field.First()) {
    case u'0': m_quality = 0; break;
    case u'1': m_quality = 1; break;
    case u'2': m_quality = 2; break;
    case u'3': m_quality = 4; break;
    default: return false;
    }

    if (!scanner.Next(field) || !NmeaFieldToInt(field, m_satellitesUsed))
        return false;
    if (!scanner.Next(field) || !NmeaFieldToDouble(field, m_hdop))
        return false;
    return ReadGgaDistance(scanner, m_altitude) && ReadGgaDistance(scanner, m_geoidSeparation);
}

CGpsFix CNmeaGGA::GetFix() const
{
    CGpsFix fix;
    fix.time = m_time;
    fix.latitude = m_latitude * kGpsRadiansPerDegree;
    fix.longitude = m_longitude * kGpsRadiansPerDegree;
    fix.altitude = m_altitude;
    fix.dop = m_hdop;
    fix.satellites = static_cast<BYTE>(m_satellitesUsed);

    DWORD flags = CGpsFix::kFromGga | CGpsFix::kGgaFields;
    switch (m_quality) {
    case 0: flags |= CGpsFix::kGgaNoFix; break;
    case 1: flags |= CGpsFix::kGgaQualityGps; break;
    case 2: flags |= CGpsFix::kGgaQualityDifferential; break;
    case 4: flags |= CGpsFix::kGgaQuality3; break;
    default: break;
    }
    if (m_satellitesUsed == 3)
        flags |= CGpsFix::kThreeSatellites;
    else if (m_satellitesUsed == 4)
        flags |= CGpsFix::kFourSatellites;
    else if (m_satellitesUsed > 4)
        flags |= CGpsFix::kManySatellites;
    fix.flags = flags;
    return fix;
}
