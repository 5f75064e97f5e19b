/*
 * Switches LocalAlloc failure on in the constructor and off in the destructor, through
 * user::set_local_alloc_failing.
 */
#include "platform/testing/memory_faults.h"

#include "platform/user/local_memory.h"

namespace platform::testing {

LocalAllocFailure::LocalAllocFailure() { user::set_local_alloc_failing(true); }

LocalAllocFailure::~LocalAllocFailure() { user::set_local_alloc_failing(false); }

} // namespace platform::testing
