#include "gps/nmea_vtg.h"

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
    return count >= 6 && ParseNumber(fields[kCourseField], m_course) && ParseNumber(fields[kKnotsField], m_speed);
}
