/*
 * Computes the XOR of a run of units and compares it with the two hexadecimal digits that end a
 * line.
 */
#include "gps/nmea_checksum.h"

#include "platform/base/hex_digit.h"

WORD NmeaXor(const WCHAR* first, const WCHAR* last)
{
    WORD sum = 0;
    for (; first != last; ++first)
        sum ^= *first;
    return sum;
}

BYTE NmeaXor(const char* first, const char* last)
{
    BYTE sum = 0;
    for (; first != last; ++first)
        sum ^= static_cast<BYTE>(*first);
    return sum;
}

bool NmeaChecksumMatches(const WCHAR* line, int length)
{
    // Needs at least two units between '$' and '*', and keeps length - 3 inside the line.
    if (length <= 5 || line[0] != u'$' || line[length - 3] != u'*')
        return false;
    const int high = platform::hex_digit_value(line[length - 2]);
    const int low = platform::hex_digit_value(line[length - 1]);
    if (high < 0 || low < 0)
        return false;
    // The digits "4A" stand for 4 * 16 + 10 = 74.
    return NmeaXor(line + 1, line + length - 3) == high * 16 + low;
}
