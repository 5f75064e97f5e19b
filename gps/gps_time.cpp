/*
 * Converts a time stamp between its calendar fields and a CTime, a comma-separated text and the
 * bytes of a point record. The year is held in one byte counted from 2000, and the text and CTime
 * conversions add or remove that offset. Parse() keeps a fraction of a second, while ToCTime() and
 * Format() cut it off. The fields are not checked here for forming a real date.
 */
#include "gps/gps_time.h"

#include "gps/gps_point_record.h"
#include "platform/base/format.h"
#include "platform/framework/cfile.h"

CGpsTime::CGpsTime() = default;
CGpsTime::CGpsTime(const CGpsTime& other) = default;
CGpsTime& CGpsTime::operator=(const CGpsTime& other) = default;
CGpsTime::~CGpsTime() = default;

CTime CGpsTime::ToCTime() const { return CTime(year + 2000, month, day, hour, minute, static_cast<int>(seconds), -1); }

void CGpsTime::FromCTime(const CTime& time)
{
    // The byte holds the years 2000 to 2255; 1999 would wrap round to 255.
    year = static_cast<BYTE>(time.GetYear() - 2000);
    month = static_cast<BYTE>(time.GetMonth());
    day = static_cast<BYTE>(time.GetDay());
    hour = static_cast<BYTE>(time.GetHour());
    minute = static_cast<BYTE>(time.GetMinute());
    seconds = time.GetSecond();
}

CString CGpsTime::Format() const
{
    CString text;
    text.Format(u"%d,%d,%d,%d,%d,%d", year + 2000, month, day, hour, minute, static_cast<int>(seconds));
    return text;
}

void CGpsTime::Parse(LPCTSTR text)
{
    // Only the first 99 characters count, as in the device's fixed buffer.
    WCHAR copy[100] = {};
    if (text != nullptr) {
        for (int i = 0; i < 99 && text[i] != 0; ++i)
            copy[i] = text[i];
    }

    int fullYear = 0;
    int readMonth = 0;
    int readDay = 0;
    int readHour = 0;
    int readMinute = 0;
    double readSeconds = 0.0;
    // Reading stops at the first number that does not fit, and the result counts those before it:
    // "2006,5" gives 2, so the day and the time become 0. Empty text gives a negative result,
    // which fails every test below.
    const int read =
        swscanf(copy, u"%d,%d,%d,%d,%d,%lf", &fullYear, &readMonth, &readDay, &readHour, &readMinute, &readSeconds);

    // Adding 48 to the year keeps year - 2000 in the low 8 bits (2048 is a
    // multiple of 256) for the years 2000 to 2255.
    year = read >= 1 ? static_cast<BYTE>(static_cast<unsigned>(fullYear) + 48u) : 0;
    month = read >= 2 ? static_cast<BYTE>(readMonth) : 0;
    day = read >= 3 ? static_cast<BYTE>(readDay) : 0;
    hour = read >= 4 ? static_cast<BYTE>(readHour) : 0;
    minute = read >= 5 ? static_cast<BYTE>(readMinute) : 0;
    seconds = read >= 6 ? readSeconds : 0.0;
}

bool CGpsTime::Write(CFile& file) const
{
    GpsTimeRecord bytes;
    EncodeGpsTime(*this, bytes);
    return file.Write(bytes.data(), static_cast<UINT>(bytes.size())) != FALSE;
}
