/*
 * Builds a fix from a bare point, completes one fix from another, and stores fixes in files
 * through the codec of gps_point_record.h.
 */
#include "gps/gps_fix.h"

#include "gps/gps_point_record.h"
#include "platform/framework/cfile.h"

CGpsFix::CGpsFix() = default;
CGpsFix::CGpsFix(const CGpsFix& other) = default;
CGpsFix& CGpsFix::operator=(const CGpsFix& other) = default;
CGpsFix::~CGpsFix() = default;

void CGpsFix::SetPoint(const CGpsPoint& point)
{
    latitude = point.latitude;
    longitude = point.longitude;
    altitude = point.altitude;
    time = CGpsTime();
    speed = 0.0;
    course = 0.0;
    dop = 0.0;
    flags = kFromPoint;
    satellites = 0;
}

bool CGpsFix::Merge(const CGpsFix& other)
{
    // The flags stay as they are after a merge, so a completed GGA fix still counts as one. Two
    // fixes of the same kind take nothing from each other.
    const bool thisFromGga = (flags & kGgaFields) != 0;
    const bool otherFromGga = (other.flags & kGgaFields) != 0;
    if (thisFromGga && !otherFromGga) {
        speed = other.speed;
        course = other.course;
        return true;
    }
    if (!thisFromGga && otherFromGga) {
        satellites = other.satellites;
        return true;
    }
    return false;
}

bool CGpsFix::Write(CFile& file) const
{
    GpsPointRecord bytes;
    EncodeGpsPointRecord(*this, bytes);
    return file.Write(bytes.data(), static_cast<UINT>(bytes.size())) != FALSE;
}

bool CGpsFix::Read(CFile& file)
{
    GpsPointRecord bytes;
    // The bytes land in a local record first, so a short read leaves the fix untouched.
    if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        return false;
    DecodeGpsPointRecord(bytes, *this);
    return true;
}
