/*
 * Passes to the Windows interlocked calls, which return the count after the change.
 */
#include "runtime/atomics.h"

#include "platform/kernel/threads.h"

std::int32_t atomic_increment(std::int32_t* counter) { return InterlockedIncrement(counter); }

std::int32_t atomic_decrement(std::int32_t* counter) { return InterlockedDecrement(counter); }
