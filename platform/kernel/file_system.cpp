// Operations on files and folders by name.
#include "platform/kernel/files.h"

#include "platform/base/errors.h"
#include "platform/kernel/beneath_root.h"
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
    // Null is caught here because the view that resolve_device_path takes cannot be built from a
    // null pointer.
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

// Compares the entries on the host, not the text, so a root configured through a link or with an
// odd spelling still matches its canonical path. A failed comparison counts as "not the root".
bool is_device_root(const fs::path& path)
{
    std::error_code ec;
    return fs::equivalent(path, device_root(), ec);
}

// Inode numbers are unique only within one device, so both numbers have to agree.
bool same_entry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// Works from errno, so it must come straight after the failed call, before anything else can
// change errno.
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
    // The loop ends on 0 at the end of the source or on a negative count when reading fails; only
    // the first is a whole copy. errno is left for the caller to save.
    return got == 0;
}

// The entry a name gives, links followed, opened beneath the root with
// O_PATH; an empty descriptor with the last error set on failure.
UniqueFd stat_existing(LPCWSTR name, struct stat& info)
{
    std::optional<HostPath> resolved = resolve(name, true);
    if (!resolved)
        return UniqueFd();
    // O_PATH needs no read permission on the entry and does not open its contents, so an
    // unreadable file can still be queried.
    UniqueFd entry(open_beneath(*resolved, O_PATH));
    if (!entry || ::fstat(entry.get(), &info) != 0) {
        set_last_error_from_errno(ERROR_FILE_NOT_FOUND);
        return UniqueFd();
    }
    return entry;
}

// The folder holding a resolved entry; false with the last error set.
bool entry_folder(const HostPath& path, EntryInFolder& entry, DWORD missing)
{
    // The callers' later *at calls start from this folder descriptor, so renaming a folder on the
    // way does not redirect them.
    if (open_entry_folder(path, entry))
        return true;
    set_last_error_from_errno(missing);
    return false;
}

// The entry itself (a link is not followed); false with the last error set.
bool stat_entry(const EntryInFolder& entry, struct stat& info)
{
    if (::fstatat(entry.folder.get(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    set_last_error_from_errno(ERROR_FILE_NOT_FOUND);
    return false;
}

} // namespace

// Removes the entry itself: for a link, the link goes and its target stays. A dangling link does
// not get that far, since resolve reports it as missing.
BOOL DeleteFile(LPCWSTR name)
{
    std::optional<HostPath> file = resolve(name, true);
    if (!file)
        return FALSE;
    EntryInFolder entry;
    struct stat info;
    if (!entry_folder(*file, entry, ERROR_FILE_NOT_FOUND) || !stat_entry(entry, info))
        return FALSE;
    // The host's unlink looks at the permissions of the folder, not of the file, so the read-only
    // attribute has to be enforced here.
    if (S_ISDIR(info.st_mode) || is_read_only(info))
        return fail(ERROR_ACCESS_DENIED);
    if (::unlinkat(entry.folder.get(), entry.name.c_str(), 0) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    return TRUE;
}

// Both names are resolved and checked before anything changes. A link is moved as a link. The new
// name may be missing, but its parent folder must exist.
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
    EntryInFolder source, destination;
    struct stat from_info;
    if (!entry_folder(*from, source, ERROR_FILE_NOT_FOUND) || !stat_entry(source, from_info) ||
        !entry_folder(*to, destination, ERROR_PATH_NOT_FOUND))
        return FALSE;
    std::string target = destination.name;
    // Lookup ignores case, so renaming "Note.txt" to "NOTE.TXT" finds the source itself as the
    // destination. That is let through, and `target` takes the caller's spelling in place of the
    // one found on the host. A different entry under the new name is an error.
    if (to->exists) {
        struct stat to_info;
        if (!stat_entry(destination, to_info) || !same_entry(from_info, to_info))
            return fail(ERROR_ALREADY_EXISTS);
        // The same entry under another spelling: a change of case.
        target = *utf8_from_utf16(split_device_path(new_name).name);
        // The spelling is already the wanted one, so there is nothing to rename.
        if (to->path.parent_path() / target == from->path)
            return TRUE;
    }
    // RENAME_NOREPLACE makes the host refuse a destination that appeared after the check above,
    // instead of overwriting it.
    if (::renameat2(source.folder.get(), source.name.c_str(), destination.folder.get(), target.c_str(),
                    RENAME_NOREPLACE) != 0) {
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
    // O_NONBLOCK lets the open return at once on a FIFO, so its type can be tested. The flag is
    // cleared again once the source is known to be a regular file.
    UniqueFd source(open_beneath(*from, O_RDONLY | O_NONBLOCK));
    struct stat from_info;
    if (!source || ::fstat(source.get(), &from_info) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    if (S_ISDIR(from_info.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    // Only a regular file is copied; a FIFO would block the copy for ever.
    if (!S_ISREG(from_info.st_mode))
        return fail(ERROR_FILE_NOT_FOUND);
    ::fcntl(source.get(), F_SETFL, ::fcntl(source.get(), F_GETFL) & ~O_NONBLOCK);
    if (to->exists) {
        if (fail_if_exists)
            return fail(ERROR_FILE_EXISTS);
        UniqueFd old(open_beneath(*to, O_PATH));
        struct stat to_info;
        if (!old || ::fstat(old.get(), &to_info) != 0)
            return fail_from_errno(ERROR_PATH_NOT_FOUND);
        // Device and inode numbers also catch the source named through another spelling or a link.
        // Going on would replace the file with a copy of itself.
        if (same_entry(from_info, to_info))
            return fail(ERROR_SHARING_VIOLATION);
        if (S_ISDIR(to_info.st_mode) || is_read_only(to_info))
            return fail(ERROR_ACCESS_DENIED);
    }
    EntryInFolder destination;
    if (!entry_folder(*to, destination, ERROR_PATH_NOT_FOUND))
        return FALSE;

    // The copy is made under a temporary name beside the target and renamed
    // over it when whole, so a failure never leaves half a file.
    std::string temporary;
    // The temporary file has to be in the destination's folder because a rename cannot cross file
    // systems.
    UniqueFd target(create_unique_file(destination.folder.get(), ".copy-", temporary));
    if (!target)
        return fail_from_errno(ERROR_PATH_NOT_FOUND);
    bool ok = copy_contents(source.get(), target.get());
    // Saved at once, since the close and unlink calls below may overwrite errno before the error
    // is reported.
    int error = errno;
    if (ok) {
        // Set after the last write, which would otherwise move the modification time. The copy
        // thus keeps the source's dates and permissions.
        struct timespec times[2] = {from_info.st_atim, from_info.st_mtim};
        ::futimens(target.get(), times);
        ::fchmod(target.get(), from_info.st_mode & 07777);
        // Closed by hand because some file systems report a failed write only at close. release()
        // gives up ownership, so the descriptor is not closed twice.
        ok = ::close(target.release()) == 0;
        error = errno;
    }
    target.reset();
    if (ok) {
        // Replaces an old file in one step. With fail_if_exists, a file that appeared during the
        // copy is kept and the call fails with ERROR_FILE_EXISTS.
        ok = ::renameat2(destination.folder.get(), temporary.c_str(), destination.folder.get(),
                         destination.name.c_str(), fail_if_exists ? RENAME_NOREPLACE : 0) == 0;
        error = errno;
    }
    if (!ok) {
        ::unlinkat(destination.folder.get(), temporary.c_str(), 0);
        SetLastError(error == EEXIST ? ERROR_FILE_EXISTS : error_from_errno(error, ERROR_PATH_NOT_FOUND));
        return FALSE;
    }
    return TRUE;
}

// Makes one level only: "\a\b" without an existing "\a" fails with ERROR_PATH_NOT_FOUND.
BOOL CreateDirectory(LPCWSTR name, LPSECURITY_ATTRIBUTES)
{
    std::optional<HostPath> folder = resolve(name, false);
    if (!folder)
        return FALSE;
    if (folder->exists)
        return fail(ERROR_ALREADY_EXISTS);
    EntryInFolder entry;
    if (!entry_folder(*folder, entry, ERROR_PATH_NOT_FOUND))
        return FALSE;
    if (::mkdirat(entry.folder.get(), entry.name.c_str(), 0777) != 0)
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
    EntryInFolder entry;
    struct stat info;
    if (!entry_folder(*folder, entry, ERROR_FILE_NOT_FOUND) || !stat_entry(entry, info))
        return FALSE;
    // stat_entry does not follow links, so a link to a folder is refused here too.
    if (!S_ISDIR(info.st_mode))
        return fail(ERROR_DIRECTORY);
    // AT_REMOVEDIR makes this an rmdir, and the host refuses a folder that still has entries.
    if (::unlinkat(entry.folder.get(), entry.name.c_str(), AT_REMOVEDIR) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    return TRUE;
}

DWORD GetFileAttributes(LPCWSTR name)
{
    struct stat info;
    // The descriptor is a temporary and closes at once; `info` is already filled. Links are
    // followed, so the attributes are those of the target.
    if (!stat_existing(name, info))
        return INVALID_FILE_ATTRIBUTES;
    return attributes_of(info);
}

BOOL SetFileAttributes(LPCWSTR name, DWORD attributes)
{
    struct stat info;
    UniqueFd entry = stat_existing(name, info);
    if (!entry)
        return FALSE;
    // Folders keep their permissions: the device never lets a read-only
    // attribute stop changes inside a folder.
    if (S_ISDIR(info.st_mode))
        return TRUE;
    // Only the read-only bit has an effect; other attributes are accepted and ignored. Setting it
    // turns 0664 into 0444. Clearing it on a read-only 0444 gives 0644, as only the owner's write
    // bit comes back.
    mode_t mode = info.st_mode & 07777;
    mode_t wanted =
        (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222u) : (is_read_only(info) ? (mode | 0200u) : mode);
    // Changed through the descriptor opened beneath the root, never by name.
    std::string opened = "/proc/self/fd/" + std::to_string(entry.get());
    // fchmod refuses a descriptor opened with O_PATH, hence the path through /proc. Nothing is
    // called when the mode is already right.
    if (wanted != mode && ::chmod(opened.c_str(), wanted) != 0)
        return fail_from_errno(ERROR_FILE_NOT_FOUND);
    return TRUE;
}

BOOL GetDiskFreeSpaceEx(LPCWSTR folder, PULARGE_INTEGER free_to_caller, PULARGE_INTEGER total,
                        PULARGE_INTEGER total_free)
{
    // A null folder stands for the root. The figures are those of the host volume that holds the
    // folder.
    std::optional<HostPath> place = resolve(folder ? folder : u"\\", true);
    if (!place)
        return FALSE;
    UniqueFd opened(open_beneath(*place, O_PATH));
    struct statvfs volume;
    if (!opened || ::fstatvfs(opened.get(), &volume) != 0)
        return fail_from_errno(ERROR_PATH_NOT_FOUND);
    // The cast comes first so the product is made in 64 bits. f_bavail leaves out blocks reserved
    // for privileged users, which f_bfree below includes.
    if (free_to_caller)
        free_to_caller->QuadPart = static_cast<ULONGLONG>(volume.f_bavail) * volume.f_frsize;
    if (total)
        total->QuadPart = static_cast<ULONGLONG>(volume.f_blocks) * volume.f_frsize;
    if (total_free)
        total_free->QuadPart = static_cast<ULONGLONG>(volume.f_bfree) * volume.f_frsize;
    return TRUE;
}
