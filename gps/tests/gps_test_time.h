// A GPS time from its six fields, for the record tests.
#pragma once

#include "gps/gps_time.h"

inline CGpsTime MakeGpsTime(int yearLess2000, int month, int day, int hour, int minute, double seconds)
{
    CGpsTime time;
    time.year = static_cast<BYTE>(yearLess2000);
    time.month = static_cast<BYTE>(month);
    time.day = static_cast<BYTE>(day);
    time.hour = static_cast<BYTE>(hour);
    time.minute = static_cast<BYTE>(minute);
    time.seconds = seconds;
    return time;
}
