// Kernel objects that WaitForSingleObject can wait on.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/kernel/kernel_object.h"

#include <optional>

namespace platform::kernel {

// The signalled state is read and changed only under waitMutex()
// (platform/kernel/clock.h); whoever signals calls wakeWaiters() after.
class WaitableObject : public KernelObject {
public:
    virtual bool isSignalled() const = 0;
    // A wait on the object has succeeded: an auto-reset event goes back to
    // non-signalled here, so that exactly one waiter is released.
    virtual void acquire() {}

    // WaitForSingleObject: WAIT_OBJECT_0 once the object is signalled (and
    // acquired) before the deadline, else WAIT_TIMEOUT. Objects whose
    // acquisition involves more than the signalled state (a mutex owned by
    // a thread) wait their own way.
    virtual DWORD wait(std::optional<Tick> deadline);
};

} // namespace platform::kernel
