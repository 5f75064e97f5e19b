// The 64-byte point record of a fix, written and read field by field:
// packed, little-endian, doubles in IEEE 754 binary64.
//
//   0 latitude (radians)    8 longitude (radians)   16 altitude (metres)
//  24 year - 2000  25 month  26 day  27 hour  28 minute  29 seconds (double)
//  37 speed  45 course  53 dop  61 low 16 bits of the flags  63 satellites
#pragma once

#include "platform/base/types.h"

#include <array>
#include <cstddef>

class CGpsTime;
class CGpsFix;

inline constexpr std::size_t kGpsPointRecordSize = 64;
inline constexpr std::size_t kGpsTimeRecordSize = 13; // bytes 24 to 36

using GpsPointRecord = std::array<BYTE, kGpsPointRecordSize>;
using GpsTimeRecord = std::array<BYTE, kGpsTimeRecordSize>;

void EncodeGpsTime(const CGpsTime& time, GpsTimeRecord& bytes);
void DecodeGpsTime(const GpsTimeRecord& bytes, CGpsTime& time);

void EncodeGpsPointRecord(const CGpsFix& fix, GpsPointRecord& bytes);
// Replaces the low 16 bits of the fix's flags and keeps the high 16.
void DecodeGpsPointRecord(const GpsPointRecord& bytes, CGpsFix& fix);
