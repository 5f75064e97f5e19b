/*
 * Translates one statx result into the attributes, times and size that the device reports. The
 * attribute rules look only at the mode bits and take a plain stat, so callers that already hold
 * one can use them directly.
 */
#include "platform/kernel/host_file_info.h"

#include "platform/kernel/files.h"

#include <fcntl.h>

namespace platform::kernel {

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr ULONGLONG seconds_1601_to_1970 = 11644473600ull;

// FILETIME holds the low word first, then the high word.
FILETIME file_time_of_ticks(ULONGLONG ticks)
{
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

FILETIME file_time_of_statx(const struct statx_timestamp& time)
{
    auto seconds = static_cast<LONGLONG>(time.tv_sec) + static_cast<LONGLONG>(seconds_1601_to_1970);
    // A time before 1601 cannot be expressed and becomes zero rather than wrapping to a huge
    // unsigned value.
    if (seconds < 0)
        return FILETIME{0, 0};
    // One tick is 100 ns: 1970-01-01 plus 250 ns gives 116444736000000002, the odd 50 ns being
    // dropped.
    return file_time_of_ticks(static_cast<ULONGLONG>(seconds) * 10000000ull + time.tv_nsec / 100);
}

} // namespace

// One write bit for owner, group or others is enough to make the file writable here: 0444 is
// read-only, 0464 is not.
bool is_read_only(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0; }

DWORD attributes_of(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return FILE_ATTRIBUTE_ARCHIVE | (is_read_only(info) ? FILE_ATTRIBUTE_READONLY : 0);
}

bool host_file_info(const std::filesystem::path& path, HostFileInfo& info)
{
    struct statx extended;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &extended) != 0)
        return false;
    // attributes_of reads nothing but st_mode, so the other fields can stay zero.
    struct stat basic {};
    basic.st_mode = extended.stx_mode;
    info.attributes = attributes_of(basic);
    info.last_access = file_time_of_statx(extended.stx_atime);
    info.last_write = file_time_of_statx(extended.stx_mtime);
    // Where the host keeps no birth time the last change stands in for it.
    info.creation = (extended.stx_mask & STATX_BTIME) ? file_time_of_statx(extended.stx_btime) : info.last_write;
    info.size = S_ISDIR(extended.stx_mode) ? 0 : extended.stx_size;
    return true;
}

} // namespace platform::kernel
