// Out-of-memory conditions a test can impose on the platform.
#pragma once

namespace platform::testing {

// Every LocalAlloc fails for the guard's lifetime.
class LocalAllocFailure {
public:
    LocalAllocFailure();
    ~LocalAllocFailure();
    LocalAllocFailure(const LocalAllocFailure&) = delete;
    LocalAllocFailure& operator=(const LocalAllocFailure&) = delete;
};

} // namespace platform::testing
