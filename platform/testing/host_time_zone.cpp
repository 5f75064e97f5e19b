/*
 * Keeps the TZ value found at construction for the destructor, which sets it again or unsets it;
 * tzset() follows every change because localtime_r need not reread TZ itself.
 */
#include "platform/testing/host_time_zone.h"

#include <stdlib.h>
#include <time.h>

namespace platform::testing {

HostTimeZone::HostTimeZone()
{
    if (const char* zone = ::getenv("TZ"))
        previous_ = zone;
}

HostTimeZone::~HostTimeZone()
{
    if (previous_)
        ::setenv("TZ", previous_->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

bool HostTimeZone::use(const char* zone, int julyOffsetMinutes)
{
    ::setenv("TZ", zone, 1);
    ::tzset();
    const time_t midJuly = 1782907200; // 2026-07-01 12:00 UT
    struct tm fields {};
    // A zone two hours east passes 120, and 120 * 60 = 7200 seconds must equal tm_gmtoff.
    return ::localtime_r(&midJuly, &fields) && fields.tm_gmtoff == julyOffsetMinutes * 60L;
}

} // namespace platform::testing
