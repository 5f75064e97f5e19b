#include "platform/base/errors.h"

namespace platform {
namespace {
// Each thread has its own last error, from its first call on; thread_local
// of a trivial type needs no construction, so it works before main too.
thread_local DWORD last_error = ERROR_SUCCESS;
} // namespace
} // namespace platform

DWORD GetLastError() { return platform::last_error; }

void SetLastError(DWORD error) { platform::last_error = error; }
