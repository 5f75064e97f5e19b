// Operations on files and folders by name.
#include "platform/kernel/files.h"

#include "platform/base/errors.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/host_errors.h"
#include "platform/kernel/host_file_info.h"
#include "platform/kernel/host_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

using namespace platform::kernel;
namespace fs = std::filesystem;

namespace {

// Resolves a name for an operation: the host path, or nothing with the last
// error set. `must_exist` makes a missing last component an error.
std::optional<HostPath> resolve(LPCWSTR name, bool must_exist)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    DWORD error = 0;
    std::optional<HostPath> path = resolve_device_path(name, &error);
    if (!path) {
        SetLastError(error);
        return std::nullopt;
    }
    if (must_exist && !path->exists) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return std::nullopt;
    }
    return path;
}

bool is_device_root(const fs::path& path)
{
    std::error_code ec;
    return fs::equivalent(path, device_root(), ec);
}

bool same_entry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

BOOL fail_from_errno(DWORD missing)
{
    set_last_error_from_errno(missing);
    return FALSE;
}

bool copy_contents(int from, int to)
{
    char buffer[65536];
    long got = 0;
    std::size_t done = 0;
    while ((got = read_fully(from, buffer, sizeof buffer)) > 0) {
        if (!write_fully(to, buffer, static_cast<std::size_t>(got), done))
            return false;
    }
    return got == 0;
}

// The entry a name gives, links followed; false with the last error set.
bool stat_existing(LPCWSTR name, HostPath& entry, struct stat& info)
{
    std::optional<HostPath> resolved = resolve(name, true);
    if (!resolved)
        return false;
    if (::stat(resolved->path.c_str(), &info) != 0) {
        set_last_error_from_errno(ERROR_FILE_NOT_FOUND);
        return false;
    }
    entry = *resolved;
    return true;
}

} // namespace

BOOL DeleteFile(LPCWSTR name)
{
    std::optional<HostPath> file = resolve(name, true);
    if (!file)
        return FALSE;
    struct stat info;
    if (::lstat(file->path.c_str(), &info) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    if (S_ISDIR(info.st_mode) || is_read_only(info))
        return fail(ERROR_ACCESS_DENIED);
    if (::unlink(file->path.c_str()) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    return TRUE;
}

BOOL MoveFile(LPCWSTR existing, LPCWSTR new_name)
{
    std::optional<HostPath> from = resolve(existing, true);
    if (!from)
        return FALSE;
    std::optional<HostPath> to = resolve(new_name, false);
    if (!to)
        return FALSE;
    if (is_device_root(from->path))
        return fail(ERROR_ACCESS_DENIED);
    struct stat from_info;
    if (::lstat(from->path.c_str(), &from_info) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    fs::path target = to->path;
    if (to->exists) {
        struct stat to_info;
        if (::lstat(to->path.c_str(), &to_info) != 0 || !same_entry(from_info, to_info))
            return fail(ERROR_ALREADY_EXISTS);
        // The same entry under another spelling: a change of case.
        std::optional<std::string> spelling = utf8_from_utf16(split_device_path(new_name).name);
        target = to->path.parent_path() / *spelling;
        if (target == from->path)
            return TRUE;
    }
    if (::renameat2(AT_FDCWD, from->path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST)
            return fail(ERROR_ALREADY_EXISTS);
        // A folder into its own subtree.
        if (errno == EINVAL)
            return fail(ERROR_ACCESS_DENIED);
        return fail_from_errno(ERROR_PATH_NOT_FOUND);
    }
    return TRUE;
}

BOOL CopyFile(LPCWSTR existing, LPCWSTR new_name, BOOL fail_if_exists)
{
    std::optional<HostPath> from = resolve(existing, true);
    if (!from)
        return FALSE;
    std::optional<HostPath> to = resolve(new_name, false);
    if (!to)
        return FALSE;
    struct stat from_info;
    if (::stat(from->path.c_str(), &from_info) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    if (S_ISDIR(from_info.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    if (to->exists) {
        struct stat to_info;
        if (fail_if_exists)
            return fail(ERROR_FILE_EXISTS);
        if (::stat(to->path.c_str(), &to_info) != 0)
            return fail_from_errno(ERROR_PATH_NOT_FOUND);
        if (same_entry(from_info, to_info))
            return fail(ERROR_SHARING_VIOLATION);
        if (S_ISDIR(to_info.st_mode) || is_read_only(to_info))
            return fail(ERROR_ACCESS_DENIED);
    }

    int source = ::open(from->path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    // The copy is made under a temporary name beside the target and renamed
    // over it when whole, so a failure never leaves half a file.
    std::string temporary = (to->path.parent_path() / ".copy-XXXXXX").string();
    int target = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (target < 0) {
        ::close(source);
        return fail_from_errno(ERROR_PATH_NOT_FOUND);
    }
    bool ok = copy_contents(source, target);
    int error = errno;
    if (ok) {
        struct timespec times[2] = {from_info.st_atim, from_info.st_mtim};
        ::futimens(target, times);
        ::fchmod(target, from_info.st_mode & 07777);
        ok = ::close(target) == 0;
        error = errno;
    } else {
        ::close(target);
    }
    ::close(source);
    if (ok) {
        int renamed = fail_if_exists
                          ? ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, to->path.c_str(), RENAME_NOREPLACE)
                          : ::rename(temporary.c_str(), to->path.c_str());
        ok = renamed == 0;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        SetLastError(error == EEXIST ? ERROR_FILE_EXISTS : error_from_errno(error, ERROR_PATH_NOT_FOUND));
        return FALSE;
    }
    return TRUE;
}

BOOL CreateDirectory(LPCWSTR name, LPSECURITY_ATTRIBUTES)
{
    std::optional<HostPath> folder = resolve(name, false);
    if (!folder)
        return FALSE;
    if (folder->exists)
        return fail(ERROR_ALREADY_EXISTS);
    if (::mkdir(folder->path.c_str(), 0777) != 0)
        return fail_from_errno(ERROR_PATH_NOT_FOUND);
    return TRUE;
}

BOOL RemoveDirectory(LPCWSTR name)
{
    std::optional<HostPath> folder = resolve(name, true);
    if (!folder)
        return FALSE;
    if (is_device_root(folder->path))
        return fail(ERROR_ACCESS_DENIED);
    struct stat info;
    if (::lstat(folder->path.c_str(), &info) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    if (!S_ISDIR(info.st_mode))
        return fail(ERROR_DIRECTORY);
    if (::rmdir(folder->path.c_str()) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    return TRUE;
}

DWORD GetFileAttributes(LPCWSTR name)
{
    HostPath entry;
    struct stat info;
    if (!stat_existing(name, entry, info))
        return INVALID_FILE_ATTRIBUTES;
    return attributes_of(info);
}

BOOL SetFileAttributes(LPCWSTR name, DWORD attributes)
{
    HostPath entry;
    struct stat info;
    if (!stat_existing(name, entry, info))
        return FALSE;
    // Folders keep their permissions: the device never lets a read-only
    // attribute stop changes inside a folder.
    if (S_ISDIR(info.st_mode))
        return TRUE;
    mode_t mode = info.st_mode & 07777;
    mode_t wanted =
        (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222u) : (is_read_only(info) ? (mode | 0200u) : mode);
    if (wanted != mode && ::chmod(entry.path.c_str(), wanted) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    return TRUE;
}

BOOL GetDiskFreeSpaceEx(LPCWSTR folder, PULARGE_INTEGER free_to_caller, PULARGE_INTEGER total,
                        PULARGE_INTEGER total_free)
{
    std::optional<HostPath> place = resolve(folder ? folder : u"\\", true);
    if (!place)
        return FALSE;
    struct statvfs volume;
    if (::statvfs(place->path.c_str(), &volume) != 0)
        return fail_from_errno(ERROR_PATH_NOT_FOUND);
    if (free_to_caller)
        free_to_caller->QuadPart = static_cast<ULONGLONG>(volume.f_bavail) * volume.f_frsize;
    if (total)
        total->QuadPart = static_cast<ULONGLONG>(volume.f_blocks) * volume.f_frsize;
    if (total_free)
        total_free->QuadPart = static_cast<ULONGLONG>(volume.f_bfree) * volume.f_frsize;
    return TRUE;
}
