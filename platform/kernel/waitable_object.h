// Kernel objects that WaitForSingleObject can wait on.
#pragma once

#include "platform/kernel/kernel_object.h"

namespace platform::kernel {

// The signalled state is read and changed only under waitMutex()
// (platform/kernel/clock.h); whoever signals calls wakeWaiters() after.
class WaitableObject : public KernelObject {
public:
    virtual bool isSignalled() const = 0;
    // A wait on the object has succeeded: an auto-reset event goes back to
    // non-signalled here, so that exactly one waiter is released.
    virtual void acquire() {}
};

} // namespace platform::kernel
