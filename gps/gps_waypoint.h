// A named point: a fix with a name, a description, a number and a value of
// the caller's.
#pragma once

#include "gps/gps_fix.h"

#include "platform/base/types.h"
#include "platform/framework/cstring.h"

class CGpsWaypoint : public CGpsFix {
public:
    CGpsWaypoint();
    CGpsWaypoint(const CGpsWaypoint& other);
    CGpsWaypoint& operator=(const CGpsWaypoint& other);
    ~CGpsWaypoint() override;

    // Replaces the target's text with "name number (latitude,longitude)\r\n",
    // the angles in degrees; nothing happens without a target.
    void Print(CString* target) const;

    CString name;
    CString description;
    LONG number = 0;
    DWORD value = 0;
};
