// What the device tells of a host file: attributes, times and size.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/file_time.h"

#include <sys/stat.h>

#include <filesystem>

namespace platform::kernel {

DWORD attributes_of(const struct stat& info);
bool is_read_only(const struct stat& info);

struct HostFileInfo {
    DWORD attributes = 0;
    FILETIME creation{};
    FILETIME last_access{};
    FILETIME last_write{};
    ULONGLONG size = 0;
};

// Follows links; false with errno set when the entry cannot be read.
bool host_file_info(const std::filesystem::path& path, HostFileInfo& info);

} // namespace platform::kernel
