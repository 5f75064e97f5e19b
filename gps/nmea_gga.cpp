/*
 * Parses a GGA line field by field in sentence order and turns the result into a fix. Parse stores
 * most values in the members as it reads them, so a failure midway leaves new values beside those
 * of an earlier line; the record is consistent only after Parse has returned true. GetFix then
 * converts the degrees to radians and derives the flags from the kept quality and the satellite
 * count.
 */
#include "gps/nmea_gga.h"

#include "gps/gps_angles.h"
#include "gps/nmea_field_readers.h"

namespace {

// Feet (unit letter F) to metres, as the receiver has always counted them.
constexpr double kMetresPerFoot = 0.305;

// An angle field and its hemisphere letter; `present` tells whether the
// field held an angle.
bool ReadGgaPosition(CNmeaFieldScanner& scanner, std::size_t degreeUnits, double maxDegrees, WCHAR negativeLetter,
                     double& degrees, bool& present)
{
    CNmeaField angle;
    CNmeaField letter;
    double value = 0.0;
    if (!scanner.Next(angle) || !scanner.Next(letter))
        return false;
    // An empty angle skips the reader, which would refuse it, and stays 0.
    if (!angle.IsEmpty() && !NmeaReadDegreesMinutes(angle, degreeUnits, maxDegrees, value))
        return false;
    // Only the negative letter changes the sign; any other letter, or none, leaves the angle
    // positive.
    degrees = letter.First() == negativeLetter ? -value : value;
    present = !angle.IsEmpty();
    return true;
}

// The quality digit as sent and as the record keeps it.
bool ReadGgaQuality(const CNmeaField& field, int& digit, BYTE& quality)
{
    if (field.IsEmpty()) {
        digit = CNmeaGGA::kQualityMissing;
        quality = 0;
        return true;
    }
    const WCHAR first = field.First();
    if (first < u'0' || first > u'8')
        return false;
    digit = first - u'0';
    // Indexed by the digit, which the test above holds to 0..8, one entry for each: 3 is kept as
    // 4, 5 as 2, 7 as 0.
    static constexpr BYTE kKept[] = {0, 1, 2, 4, 2, 2, 2, 0, 0};
    quality = kKept[digit];
    return true;
}

// A distance and its unit letter; `present` tells whether the number field
// held anything.
bool ReadGgaDistance(CNmeaFieldScanner& scanner, double& metres, bool& present)
{
    CNmeaField number;
    CNmeaField unit;
    double value = 0.0;
    if (!scanner.Next(number) || !NmeaFieldToDouble(number, value) || !scanner.Next(unit))
        return false;
    // 100 with the letter F becomes 30.5; with any other letter, or none, the number is taken as
    // metres.
    metres = (unit.First() == u'F' || unit.First() == u'f') ? value * kMetresPerFoot : value;
    present = !number.IsEmpty();
    return true;
}

} // namespace

CNmeaGGA::CNmeaGGA() = default;
CNmeaGGA::~CNmeaGGA() = default;

bool CNmeaGGA::Parse(LPCTSTR line)
{
    // Tested before the resets, so a line of another sentence leaves the record untouched.
    if (!CNmeaFieldScanner::HasIdentifier(line, "GGA"))
        return false;
    m_quality = 0;
    m_qualityDigit = 0;
    m_hasPosition = false;
    m_hasAltitude = false;
    CNmeaFieldScanner scanner(line);
    CNmeaField field;
    scanner.Next(field); // "$xxGGA"

    // Writes straight into m_time, so a bad minute still leaves the new hour behind.
    if (!scanner.Next(field) || !NmeaReadClockTime(field, m_time))
        return false;
    bool latitudePresent = false;
    bool longitudePresent = false;
    if (!ReadGgaPosition(scanner, 2, 90.0, u'S', m_latitude, latitudePresent) ||
        !ReadGgaPosition(scanner, 3, 180.0, u'W', m_longitude, longitudePresent))
        return false;
    // One empty angle is enough to withhold the position, although the other has been stored.
    m_hasPosition = latitudePresent && longitudePresent;

    if (!scanner.Next(field) || !ReadGgaQuality(field, m_qualityDigit, m_quality))
        return false;

    if (!scanner.Next(field) || !NmeaFieldToInt(field, m_satellitesUsed))
        return false;
    if (!scanner.Next(field) || !NmeaFieldToDouble(field, m_hdop))
        return false;
    bool geoidPresent = false;
    // The geoid separation must be there for the line to count as complete, but whether its field
    // was empty is not kept.
    return ReadGgaDistance(scanner, m_altitude, m_hasAltitude) &&
           ReadGgaDistance(scanner, m_geoidSeparation, geoidPresent);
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

    // These two flags are set whatever the quality, even without a fix.
    DWORD flags = CGpsFix::kFromGga | CGpsFix::kGgaFields;
    switch (m_quality) {
    case 0: flags |= CGpsFix::kGgaNoFix; break;
    case 1: flags |= CGpsFix::kGgaQualityGps; break;
    case 2: flags |= CGpsFix::kGgaQualityDifferential; break;
    case 4: flags |= CGpsFix::kGgaQuality3; break;
    default: break;
    }
    // Fewer than three satellites set none of these flags.
    if (m_satellitesUsed == 3)
        flags |= CGpsFix::kThreeSatellites;
    else if (m_satellitesUsed == 4)
        flags |= CGpsFix::kFourSatellites;
    else if (m_satellitesUsed > 4)
        flags |= CGpsFix::kManySatellites;
    fix.flags = flags;
    return fix;
}
