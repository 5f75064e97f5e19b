// The device's error code for a host errno value.
#pragma once

#include "platform/base/types.h"

namespace platform::kernel {

// `missing` is the code for ENOENT and ENOTDIR: ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND, as the caller knows which part was missing.
DWORD error_from_errno(int error, DWORD missing);

// SetLastError(error_from_errno(errno, missing)).
void set_last_error_from_errno(DWORD missing);

} // namespace platform::kernel
