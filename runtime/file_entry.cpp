/*
 * Binds one path to the platform's file calls. The constructor takes a snapshot of the attributes,
 * size and creation time with a single search, and the queries answer from that snapshot without
 * going back to the disk. The operations expand the path again on each call and pass the
 * platform's result through record, which keeps the error code; set_read_only alone also updates
 * the snapshot. The free functions work from a path and keep no state.
 */
#include "runtime/file_entry.h"

#include "runtime/paths.h"

#include "platform/base/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/system_time.h"

#include <vector>

namespace {

// Without the first test a missing entry would pass for a folder and for a read-only file at once.
bool has_attribute(DWORD attributes, DWORD attribute)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

} // namespace

FileEntry::FileEntry(const String& path) : path_(path), attributes_(INVALID_FILE_ATTRIBUTES)
{
    const String device_path = expand_path_macros(path_);
    WIN32_FIND_DATAW found;
    SetLastError(NO_ERROR);
    HANDLE search = FindFirstFileW(device_path.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        attributes_ = found.dwFileAttributes;
        size_ = found.nFileSizeLow;
        FILETIME local;
        if (FileTimeToLocalFileTime(&found.ftCreationTime, &local))
            time_.set_file_time(local);
        FindClose(search);
        // The entry was found, so a code left behind by the time conversion or by FindClose must
        // not be taken for a failed lookup.
        SetLastError(NO_ERROR);
    }
    last_error_ = GetLastError();
}

bool FileEntry::exists() const { return attributes_ != INVALID_FILE_ATTRIBUTES; }

bool FileEntry::is_directory() const { return has_attribute(attributes_, FILE_ATTRIBUTE_DIRECTORY); }

bool FileEntry::is_read_only() const { return has_attribute(attributes_, FILE_ATTRIBUTE_READONLY); }

bool FileEntry::record(BOOL result)
{
    // The code is read only after a failure, because a call that succeeds need not reset it. The
    // callers' path strings live until record has returned, so freeing them cannot disturb the
    // code first.
    last_error_ = result ? NO_ERROR : GetLastError();
    return result != FALSE;
}

bool FileEntry::set_read_only(bool read_only)
{
    // Every bit of the "nothing found" attributes is set, so without this
    // test making a missing entry read-only would look done.
    if (!exists()) {
        last_error_ = ERROR_FILE_NOT_FOUND;
        return false;
    }
    const DWORD attributes =
        read_only ? attributes_ | FILE_ATTRIBUTE_READONLY : attributes_ & ~DWORD{FILE_ATTRIBUTE_READONLY};
    if (attributes == attributes_)
        return true;
    if (!record(SetFileAttributesW(expand_path_macros(path_).c_str(), attributes)))
        return false;
    // Changed only once the platform has accepted the new value, so a failed call leaves the
    // snapshot as it was.
    attributes_ = attributes;
    return true;
}

bool FileEntry::remove()
{
    const String device_path = expand_path_macros(path_);
    // RemoveDirectoryW takes only an empty folder; one with contents fails and stays.
    return record(is_directory() ? RemoveDirectoryW(device_path.c_str()) : DeleteFileW(device_path.c_str()));
}

bool FileEntry::copy_to(const String& new_path)
{
    return record(CopyFileW(expand_path_macros(path_).c_str(), expand_path_macros(new_path).c_str(), FALSE));
}

bool FileEntry::move_to(const String& new_path)
{
    // Unlike copy_to, this fails when the new name is already taken.
    return record(MoveFileW(expand_path_macros(path_).c_str(), expand_path_macros(new_path).c_str()));
}

bool FileEntry::create_subdirectory(const String& name)
{
    return record(CreateDirectoryW(expand_path_macros(path_join(path_, name)).c_str(), nullptr));
}

double free_space(const String& path)
{
    ULARGE_INTEGER free_to_caller{};
    if (!GetDiskFreeSpaceExW(expand_path_macros(path).c_str(), &free_to_caller, nullptr, nullptr))
        return 0;
    // A double holds whole byte counts exactly up to 2^53.
    return static_cast<double>(free_to_caller.QuadPart);
}

void create_directories(const String& path)
{
    // The chain from the path itself outwards, then created the other way.
    std::vector<String> chain;
    for (String folder = expand_path_macros(path); !folder.empty(); folder = path_parent(folder))
        chain.push_back(remove_trailing_separator(folder));
    for (auto folder = chain.rbegin(); folder != chain.rend(); ++folder)
        if (!folder->empty())
            CreateDirectoryW(folder->c_str(), nullptr);
}

void remove_file(const String& path) { DeleteFileW(expand_path_macros(path).c_str()); }
