// The NMEA 0183 checksum: the exclusive-or of every unit between '$' and
// '*', written as two hexadecimal digits after the '*'.
#pragma once

#include "platform/base/types.h"

// XOR of the units [first, last).
WORD NmeaXor(const WCHAR* first, const WCHAR* last);
BYTE NmeaXor(const char* first, const char* last);

// True when the line of `length` units is "$...*hh" with hh (either case)
// the XOR of the units between. Units are compared whole: a received byte
// above 0x7F stands as 0xFF80..0xFFFF, so an odd number of them never
// matches two hexadecimal digits.
bool NmeaChecksumMatches(const WCHAR* line, int length);
