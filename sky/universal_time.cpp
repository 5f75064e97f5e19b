#include "sky/universal_time.h"

#include <cmath>

#include "sky/julian_date.h"

namespace {

// Beyond any zone, and well inside what a second count holds.
constexpr double kLargestShiftSeconds = 1e12;

// The zone in whole seconds; a zone that is no number shifts nothing.
LONGLONG ZoneSeconds(double zoneHours)
{
    const double seconds = zoneHours * 3600.0;
    if (std::isnan(seconds))
        return 0;
    if (seconds > kLargestShiftSeconds)
        return static_cast<LONGLONG>(kLargestShiftSeconds);
    if (seconds < -kLargestShiftSeconds)
        return -static_cast<LONGLONG>(kLargestShiftSeconds);
    return std::llround(seconds);
}

} // namespace

double UniversalTimeJd(CTime localTime, double zoneHours)
{
    // The clock moved back by the zone to the nearest second (zones are
    // whole quarter hours) on the plain civil calendar, so the host's zone
    // rules never enter and a whole-hour zone gives exactly the Julian Day of
    // the universal date and time.
    const CTime universal = localTime - CTimeSpan(ZoneSeconds(zoneHours));
    struct tm fields {};
    universal.GetLocalTm(&fields);
    CJulianDate date;
    date.Set(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec, 1);
    return date.jd;
}
