/*
 * Cuts sentence text into fields and turns single fields into numbers, signed angles and clock
 * times. Split copies into the caller's buffer, so the pointers it hands out last no longer than
 * that buffer. Each parser then takes one such field; the angle and time parsers measure it and
 * refuse short ones before the shared field readers see it.
 */
#include "gps/nmea_sentence.h"

#include "gps/nmea_field_readers.h"
#include "platform/base/wide_string.h"

namespace {

CNmeaField WholeField(LPCTSTR text) { return {text, wcslen(text)}; }

// Latitudes and longitudes: degree digits, then minutes; at least seven
// units in all.
bool ParseAngle(LPCTSTR text, std::size_t degreeUnits, double maxDegrees, WCHAR hemisphere, WCHAR negative,
                double& degrees)
{
    const CNmeaField field = WholeField(text);
    double value = 0.0;
    // The length is tested first, so "5230.5" with its six units is refused unread, and degrees
    // keeps its old value after a refusal.
    if (field.length <= 6 || !NmeaReadDegreesMinutes(field, degreeUnits, maxDegrees, value))
        return false;
    degrees = hemisphere == negative ? -value : value;
    return true;
}

} // namespace

CNmeaSentence::CNmeaSentence() = default;
CNmeaSentence::~CNmeaSentence() = default;

int CNmeaSentence::Split(LPCTSTR line, LPCTSTR separators, WCHAR* buffer, LPTSTR* fields, int count)
{
    int taken = 0;
    if (count <= 0)
        return 0;
    WCHAR* out = buffer;
    WCHAR* fieldStart = buffer;
    bool fieldOpen = false; // units have been copied since the last separator
    for (const WCHAR* p = line; *p != 0; ++p) {
        if (wcschr(separators, *p) != nullptr) {
            *out++ = 0;
            fields[taken++] = fieldStart;
            if (taken == count)
                return taken;
            fieldStart = out;
            fieldOpen = false;
        } else {
            *out++ = *p;
            fieldOpen = true;
        }
    }
    *out = 0;
    // With "," as separator, "a,,b" gives "a", "" and "b", but "a," gives only "a", since nothing
    // was copied after the comma.
    if (fieldOpen)
        fields[taken++] = fieldStart;
    return taken;
}

bool CNmeaSentence::ParseNumber(LPCTSTR field, double& value)
{
    if (field[0] == 0)
        return false;
    value = wcstod(field, nullptr);
    return true;
}

bool CNmeaSentence::ParseLatitude(LPCTSTR field, WCHAR hemisphere, double& degrees)
{
    return ParseAngle(field, 2, 90.0, hemisphere, u'S', degrees);
}

bool CNmeaSentence::ParseLongitude(LPCTSTR field, WCHAR hemisphere, double& degrees)
{
    return ParseAngle(field, 3, 180.0, hemisphere, u'W', degrees);
}

bool CNmeaSentence::ParseTime(LPCTSTR field, CGpsTime& time)
{
    const CNmeaField whole = WholeField(field);
    return whole.length > 6 && NmeaReadClockTime(whole, time);
}
