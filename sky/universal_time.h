// Universal time of the observer's clock: the local civil date and time
// less the time zone.
#pragma once

#include "platform/framework/ctime.h"

// Julian Day of universal time for the local date and time fields of
// localTime on a clock zoneHours east of Greenwich. The zone is taken as it
// is, fractions included (5.5 is five and a half hours), so the sidereal
// time and the bodies follow the same instant.
double UniversalTimeJd(CTime localTime, double zoneHours);
