/*
 * Copies and prints a named point. Assignment passes the fix part to CGpsFix and then copies each
 * member by hand, so a new member must be added there; the defaulted copy constructor takes it by
 * itself.
 */
#include "gps/gps_waypoint.h"

#include "gps/gps_angles.h"

CGpsWaypoint::CGpsWaypoint() = default;

CGpsWaypoint::CGpsWaypoint(const CGpsWaypoint& other) = default;

CGpsWaypoint& CGpsWaypoint::operator=(const CGpsWaypoint& other)
{
    if (this != &other) {
        CGpsFix::operator=(other);
        name = other.name;
        description = other.description;
        number = other.number;
        value = other.value;
    }
    return *this;
}

CGpsWaypoint::~CGpsWaypoint() = default;

void CGpsWaypoint::Print(CString* target) const
{
    if (target == nullptr)
        return;
    target->Format(u"%s %i (%3.5f,%3.5f)\r\n", name, number, latitude * kGpsDegreesPerRadian,
                   longitude * kGpsDegreesPerRadian);
}
