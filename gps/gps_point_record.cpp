/*
 * Converts fixes and their times to and from fixed byte layouts. Doubles are taken apart and
 * rebuilt by shifts, so the layout depends neither on the host's byte order nor on structure
 * padding. The time has its own 13-byte record, which the point codec embeds. Encoder and decoder
 * share the offsets below and must change together.
 */
#include "gps/gps_point_record.h"

#include "gps/gps_fix.h"
#include "gps/gps_time.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Fields follow each other without gaps: time starts at 24 and takes 13 bytes, so speed is at 37;
// the two flag bytes at 61 leave 63, the last byte, for the satellites.
constexpr std::size_t kLatitudeOffset = 0;
constexpr std::size_t kLongitudeOffset = 8;
constexpr std::size_t kAltitudeOffset = 16;
constexpr std::size_t kTimeOffset = 24;
constexpr std::size_t kSpeedOffset = 37;
constexpr std::size_t kCourseOffset = 45;
constexpr std::size_t kDopOffset = 53;
constexpr std::size_t kFlagsOffset = 61;
constexpr std::size_t kSatellitesOffset = 63;

// Offsets within the 13 time bytes.
constexpr std::size_t kYearOffset = 0;
constexpr std::size_t kMonthOffset = 1;
constexpr std::size_t kDayOffset = 2;
constexpr std::size_t kHourOffset = 3;
constexpr std::size_t kMinuteOffset = 4;
constexpr std::size_t kSecondsOffset = 5;

// Lowest byte first: 1.0 has the bits 0x3FF0000000000000, so out[6] is 0xF0, out[7] is 0x3F and
// the rest are 0.
void PutDouble(BYTE* out, double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<BYTE>(bits >> (8 * i));
}

double GetDouble(const BYTE* in)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

} // namespace

void EncodeGpsTime(const CGpsTime& time, GpsTimeRecord& bytes)
{
    bytes[kYearOffset] = time.year;
    bytes[kMonthOffset] = time.month;
    bytes[kDayOffset] = time.day;
    bytes[kHourOffset] = time.hour;
    bytes[kMinuteOffset] = time.minute;
    PutDouble(&bytes[kSecondsOffset], time.seconds);
}

void DecodeGpsTime(const GpsTimeRecord& bytes, CGpsTime& time)
{
    time.year = bytes[kYearOffset];
    time.month = bytes[kMonthOffset];
    time.day = bytes[kDayOffset];
    time.hour = bytes[kHourOffset];
    time.minute = bytes[kMinuteOffset];
    time.seconds = GetDouble(&bytes[kSecondsOffset]);
}

void EncodeGpsPointRecord(const CGpsFix& fix, GpsPointRecord& bytes)
{
    PutDouble(&bytes[kLatitudeOffset], fix.latitude);
    PutDouble(&bytes[kLongitudeOffset], fix.longitude);
    PutDouble(&bytes[kAltitudeOffset], fix.altitude);
    GpsTimeRecord time;
    EncodeGpsTime(fix.time, time);
    std::copy(time.begin(), time.end(), bytes.begin() + kTimeOffset);
    PutDouble(&bytes[kSpeedOffset], fix.speed);
    PutDouble(&bytes[kCourseOffset], fix.course);
    PutDouble(&bytes[kDopOffset], fix.dop);
    bytes[kFlagsOffset] = static_cast<BYTE>(fix.flags);
    // Only bits 0 to 15 are stored, so kFromPoint (0x10000) does not reach the record.
    bytes[kFlagsOffset + 1] = static_cast<BYTE>(fix.flags >> 8);
    bytes[kSatellitesOffset] = fix.satellites;
}

void DecodeGpsPointRecord(const GpsPointRecord& bytes, CGpsFix& fix)
{
    fix.latitude = GetDouble(&bytes[kLatitudeOffset]);
    fix.longitude = GetDouble(&bytes[kLongitudeOffset]);
    fix.altitude = GetDouble(&bytes[kAltitudeOffset]);
    GpsTimeRecord time;
    std::copy_n(bytes.begin() + kTimeOffset, time.size(), time.begin());
    DecodeGpsTime(time, fix.time);
    fix.speed = GetDouble(&bytes[kSpeedOffset]);
    fix.course = GetDouble(&bytes[kCourseOffset]);
    fix.dop = GetDouble(&bytes[kDopOffset]);
    const DWORD low = static_cast<DWORD>(bytes[kFlagsOffset]) | (static_cast<DWORD>(bytes[kFlagsOffset + 1]) << 8);
    // The high half comes from the fix being filled, not from the record: flags of 0x10000 and
    // stored bytes 0x00, 0x03 give 0x10300. A freshly made fix has zeros there.
    fix.flags = (fix.flags & 0xFFFF0000u) | low;
    fix.satellites = bytes[kSatellitesOffset];
}
