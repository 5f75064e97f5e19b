// Field operations on NMEA 0183 sentence text, and the base of the records
// that use them.
#pragma once

#include "platform/base/types.h"

class CGpsTime;

class CNmeaSentence {
public:
    CNmeaSentence();
    virtual ~CNmeaSentence();

    // Cuts the line at every unit of `separators` and copies each field,
    // terminated, into `buffer` (room for the line and its terminator),
    // storing a pointer to each in `fields`. Empty fields between two
    // separators count; a separator that ends the line starts no further
    // field. At most `count` fields are taken; returns how many.
    static int Split(LPCTSTR line, LPCTSTR separators, WCHAR* buffer, LPTSTR* fields, int count);

    // False for an empty field; otherwise the value of its leading number.
    static bool ParseNumber(LPCTSTR field, double& value);
    // "ddmm.mmmm" and its hemisphere letter ('S' is south): signed degrees.
    // False for a field of 6 units or fewer or a value outside 0..90.
    static bool ParseLatitude(LPCTSTR field, WCHAR hemisphere, double& degrees);
    // "dddmm.mmmm" and its letter ('W' is west): 0..180.
    static bool ParseLongitude(LPCTSTR field, WCHAR hemisphere, double& degrees);
    // "hhmmss.sss" into the time's hour, minute and seconds, each stored as
    // soon as it passed its test. False for a field of 6 units or fewer.
    static bool ParseTime(LPCTSTR field, CGpsTime& time);
};
