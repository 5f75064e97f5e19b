// A fix kept as a framework object: the receiver's current fix and the
// position object's emulated fix live in one.
#pragma once

#include "gps/gps_fix.h"

#include "platform/framework/cobject.h"

class CGpsFixHolder : public CObject {
public:
    CGpsFixHolder();
    ~CGpsFixHolder() override;

    CGpsFix& GetFix() { return m_fix; }
    const CGpsFix& GetFix() const { return m_fix; }

private:
    CGpsFix m_fix;
};
