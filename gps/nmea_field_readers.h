// Readers of the compound NMEA fields that several sentences share: the
// time of day, angles in degrees and minutes, and the date.
#pragma once

#include "gps/nmea_field_scanner.h"

class CGpsTime;

// "hhmmss.sss": hour 0..23, minute 0..59, seconds 0 <= s < 60. Each value
// is stored in the time as soon as it has passed its test; false at the
// first one that fails.
bool NmeaReadClockTime(const CNmeaField& field, CGpsTime& time);

// "ddmm.mmmm" with `degreeUnits` degree digits (2 for latitudes, 3 for
// longitudes) followed by the minutes; the value degrees + minutes / 60 must
// lie in 0..maxDegrees. False when the field is no longer than its degree
// digits or its minutes are longer than a number field may be.
bool NmeaReadDegreesMinutes(const CNmeaField& field, std::size_t degreeUnits, double maxDegrees, double& degrees);

// "ddmmyy": six digits forming a real date in 2000..2099. On success day,
// month and year (less 2000) are stored in the time; otherwise it is left
// alone.
bool NmeaReadDate(const CNmeaField& field, CGpsTime& time);
