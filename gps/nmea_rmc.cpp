/*
 * Parses an RMC line and gives its values as a fix or a point. Parse works on a copy of the time
 * and on local speed and course, and stores these three only when the whole line has passed.
 * Status, latitude and longitude go straight into the members, so after a failure they may belong
 * to a newer line than the time does. A true result means a well-formed line, not a valid
 * position; for that the caller asks for the status.
 */
#include "gps/nmea_rmc.h"

#include "gps/gps_angles.h"
#include "gps/ground_motion.h"
#include "gps/nmea_field_readers.h"

namespace {

// RMC angles: the units before the decimal point, less the last two, are
// the degrees; those two and the rest are the minutes (0..60). The degrees
// must not exceed maxDegrees.
bool ReadRmcAngle(const CNmeaField& field, double maxDegrees, double& degrees)
{
    std::size_t wholeUnits = 0;
    while (wholeUnits < field.length && field.text[wholeUnits] != u'.')
        ++wholeUnits;
    // Also refuses an empty field, so a line without a position fails here, unlike an empty GGA
    // position.
    if (wholeUnits < 2 || wholeUnits > kNmeaMaxNumberLength)
        return false;
    // "01131.000" has five units before the point, so three are degrees: 11 + 31 / 60 = 11.5167.
    const std::size_t degreeUnits = wholeUnits - 2;
    int whole = 0;
    double minutes = 0.0;
    if (!NmeaFieldToInt(field.Part(0, degreeUnits), whole) || !NmeaFieldToDouble(field.From(degreeUnits), minutes))
        return false;
    if (whole < 0 || whole > maxDegrees || !(minutes >= 0.0 && minutes <= 60.0))
        return false;
    degrees = whole + minutes / 60.0;
    return true;
}

// Latitude (or longitude) field and its hemisphere letter.
bool ReadRmcPosition(CNmeaFieldScanner& scanner, double maxDegrees, WCHAR positiveLetter, double& degrees)
{
    CNmeaField angle;
    CNmeaField letter;
    double value = 0.0;
    if (!scanner.Next(angle) || !ReadRmcAngle(angle, maxDegrees, value) || !scanner.Next(letter))
        return false;
    // Only the positive letter keeps the sign; any other, or an empty letter field, gives a
    // negative angle.
    degrees = letter.First() == positiveLetter ? value : -value;
    return true;
}

// Longitudes have no test of their degrees.
constexpr double kAnyDegrees = 1e300;

} // namespace

CNmeaRMC::CNmeaRMC() = default;
CNmeaRMC::~CNmeaRMC() = default;

bool CNmeaRMC::Parse(LPCTSTR line)
{
    // Cleared before any test, so a refused line cannot leave an earlier "valid" status standing.
    m_status = 0;
    if (!CNmeaFieldScanner::HasIdentifier(line, "RMC"))
        return false;
    CNmeaFieldScanner scanner(line);
    CNmeaField field;
    scanner.Next(field); // "$xxRMC"

    // The clock reader stores its parts one by one; the copy keeps m_time whole when a later field
    // fails.
    CGpsTime time = m_time;
    if (!scanner.Next(field) || !NmeaReadClockTime(field, time))
        return false;

    if (!scanner.Next(field) || field.length != 1)
        return false;
    // Any other single letter leaves the status at 0 and parsing goes on.
    if (field.text[0] == u'A')
        m_status = 1;

    if (!ReadRmcPosition(scanner, 90.0, u'N', m_latitude) || !ReadRmcPosition(scanner, kAnyDegrees, u'E', m_longitude))
        return false;

    double speed = 0.0;
    double course = 0.0;
    // An empty speed or course field reads as 0 and passes.
    if (!scanner.Next(field) || !NmeaFieldToDouble(field, speed) || !IsGroundSpeed(speed))
        return false;
    // The course is folded in place, so 360 is kept as 0.
    if (!scanner.Next(field) || !NmeaFieldToDouble(field, course) || !FoldCourseDegrees(course))
        return false;
    if (!scanner.Next(field) || !NmeaReadDate(field, time))
        return false;

    // Reached only when every field has passed; nothing after this can fail, so the three values
    // stay together.
    m_speed = speed;
    m_course = course;
    m_time = time;
    return true;
}

CGpsFix CNmeaRMC::GetFix() const
{
    // Altitude, satellites and flags are not set here and stay as CGpsFix constructs them.
    CGpsFix fix;
    fix.time = m_time;
    fix.latitude = m_latitude * kGpsRadiansPerDegree;
    fix.longitude = m_longitude * kGpsRadiansPerDegree;
    fix.speed = m_speed;
    fix.course = m_course;
    return fix;
}

CGpsPoint CNmeaRMC::GetPoint() const
{
    CGpsPoint point(m_latitude * kGpsRadiansPerDegree, m_longitude * kGpsRadiansPerDegree, 0.0);
    point.time = m_time;
    return point;
}
