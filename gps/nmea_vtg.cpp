/*
 * Recognises a VTG line, splits a private copy of it and takes course and speed from two fixed
 * fields. Both stay in locals until the last test has passed, so a refused line changes no member.
 */
#include "gps/nmea_vtg.h"

#include "gps/ground_motion.h"
#include "gps/nmea_field_scanner.h"
#include "platform/base/wide_string.h"

#include <vector>

namespace {

// "$xxVTG,course,T,course,M,knots,N,km/h,K,mode*hh" has ten fields and the
// checksum; a few more leave room for what later versions add.
constexpr int kMaxFields = 16;
constexpr int kCourseField = 1;
constexpr int kKnotsField = 5;

} // namespace

CNmeaVTG::CNmeaVTG() = default;
CNmeaVTG::~CNmeaVTG() = default;

bool CNmeaVTG::Parse(LPCTSTR line)
{
    if (!CNmeaFieldScanner::HasIdentifier(line, "VTG"))
        return false;
    std::vector<WCHAR> buffer(wcslen(line) + 1);
    LPTSTR fields[kMaxFields];
    const int count = Split(line, u",*", buffer.data(), fields, kMaxFields);
    double course = 0.0;
    double knots = 0.0;
    // The count comes first because Split sets only the entries it counts, and index 5 needs six.
    if (count < 6 || !ParseNumber(fields[kCourseField], course) || !ParseNumber(fields[kKnotsField], knots))
        return false;
    if (!FoldCourseDegrees(course) || !IsGroundSpeed(knots))
        return false;
    m_course = course;
    m_speed = knots;
    return true;
}
