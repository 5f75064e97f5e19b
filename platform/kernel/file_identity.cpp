/*
 * Maps a device path to the host's device and inode numbers, so that different spellings of one
 * entry compare equal.
 */
#include "platform/kernel/file_identity.h"

#include "platform/kernel/device_storage.h"

#include <sys/stat.h>

namespace platform::kernel {

std::optional<FileIdentity> file_identity(std::u16string_view device_path)
{
    std::optional<HostPath> host = resolve_device_path(device_path);
    if (!host || !host->exists)
        return std::nullopt;
    struct stat info;
    // The entry can vanish between resolution and this call, which also ends as no identity.
    if (::stat(host->path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace platform::kernel
