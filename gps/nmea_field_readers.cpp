/*
 * Cuts a compound field into parts of fixed width, converts each part with the scanner's number
 * readers and tests its range. Those readers give 0 for a part without a number, so success alone
 * does not prove that digits were there. The angle and the date are stored only after all their
 * tests, but the clock time is stored part by part, so a caller that must keep its old time on
 * failure passes a copy.
 */
#include "gps/nmea_field_readers.h"

#include "gps/gps_time.h"
#include "platform/kernel/civil_time.h"

namespace {

// A two-digit number of the date and time fields.
bool ReadTwoUnits(const CNmeaField& field, std::size_t offset, int& value)
{
    const CNmeaField part = field.Part(offset, 2);
    return part.length == 2 && NmeaFieldToInt(part, value);
}

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

} // namespace

bool NmeaReadClockTime(const CNmeaField& field, CGpsTime& time)
{
    int hour = 0;
    if (!ReadTwoUnits(field, 0, hour) || hour < 0 || hour > 23)
        return false;
    time.hour = static_cast<BYTE>(hour);

    int minute = 0;
    if (!ReadTwoUnits(field, 2, minute) || minute < 0 || minute > 59)
        return false;
    time.minute = static_cast<BYTE>(minute);

    double seconds = 0.0;
    // The negated test also refuses NaN, for which both comparisons are false.
    if (!NmeaFieldToDouble(field.From(4), seconds) || !(seconds >= 0.0 && seconds < 60.0))
        return false;
    time.seconds = seconds;
    return true;
}

bool NmeaReadDegreesMinutes(const CNmeaField& field, std::size_t degreeUnits, double maxDegrees, double& degrees)
{
    if (field.length <= degreeUnits)
        return false;
    int whole = 0;
    double minutes = 0.0;
    if (!NmeaFieldToInt(field.Part(0, degreeUnits), whole) || !NmeaFieldToDouble(field.From(degreeUnits), minutes))
        return false;
    // "5231.4" with two degree units gives 52 + 31.4 / 60 = 52.5233.
    const double value = whole + minutes / 60.0;
    if (!(value >= 0.0 && value <= maxDegrees))
        return false;
    degrees = value;
    return true;
}

bool NmeaReadDate(const CNmeaField& field, CGpsTime& time)
{
    if (field.length != 6)
        return false;
    // The number reader would accept a sign, as in "+1". Once all six units are digits, the three
    // reads below cannot fail, so their results are not tested.
    for (std::size_t i = 0; i < 6; ++i) {
        if (!IsDigit(field.text[i]))
            return false;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    ReadTwoUnits(field, 0, day);
    ReadTwoUnits(field, 2, month);
    ReadTwoUnits(field, 4, year);
    // The month is tested first, so that daysInMonth is asked only about 1..12. "290224" passes
    // because 2024 is a leap year; "290223" does not.
    if (month < 1 || month > 12 || day < 1 || day > platform::kernel::civil::daysInMonth(2000 + year, month))
        return false;
    time.day = static_cast<BYTE>(day);
    time.month = static_cast<BYTE>(month);
    time.year = static_cast<BYTE>(year);
    return true;
}
