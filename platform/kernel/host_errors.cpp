/*
 * Folds the host's many errno values into the smaller set of device error codes, with
 * ERROR_GEN_FAILURE for whatever has no entry.
 */
#include "platform/kernel/host_errors.h"

#include "platform/base/errors.h"

#include <cerrno>

namespace platform::kernel {

DWORD error_from_errno(int error, DWORD missing)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT:
    case ENOTDIR:
    // A loop of links leads to no file, so it counts as missing too.
    case ELOOP: return missing;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EXDEV:
    case EBUSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return ERROR_GEN_FAILURE;
    }
}

// Call this before anything else that may overwrite errno, such as close.
void set_last_error_from_errno(DWORD missing) { SetLastError(error_from_errno(errno, missing)); }

} // namespace platform::kernel
