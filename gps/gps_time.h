// A time stamp as a GPS receiver reports it: calendar fields in whatever
// clock the source gives (UTC from NMEA sentences).
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cstring.h"
#include "platform/framework/ctime.h"

class CFile;

class CGpsTime {
public:
    CGpsTime();
    CGpsTime(const CGpsTime& other);
    CGpsTime& operator=(const CGpsTime& other);
    virtual ~CGpsTime();

    // The fields as local calendar fields, whole seconds; the platform
    // decides on daylight saving.
    CTime ToCTime() const;
    void FromCTime(const CTime& time);

    // "year,month,day,hour,minute,second" with the full year and whole
    // seconds, e.g. "2006,5,5,14,30,7".
    CString Format() const;
    // Reads up to six numbers in the form Format writes (at most the first
    // 99 characters); missing numbers give 0 (a missing year, 2000).
    void Parse(LPCTSTR text);

    // The 13 time bytes of the point record; false when the write failed.
    bool Write(CFile& file) const;

    BYTE year = 0; // calendar year minus 2000
    BYTE month = 1;
    BYTE day = 1;
    BYTE hour = 0;
    BYTE minute = 0;
    double seconds = 0.0; // with their fraction
};
