// FindFirstFile, FindNextFile and FindClose over a folder listing.
#include "platform/kernel/files.h"

#include "platform/base/errors.h"
#include "platform/kernel/beneath_root.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/host_file_info.h"
#include "platform/kernel/kernel_object.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::kernel {

namespace {

// A search: the matching entries, listed when it started.
class FindObject final : public KernelObject {
public:
    // Filled once by FindFirstFile and not changed afterwards, so files created or deleted during
    // the search do not affect it.
    std::vector<WIN32_FIND_DATA> entries;
    // Index of the entry the next FindNextFile call hands out; equal to entries.size() once the
    // search is used up.
    std::size_t next = 0;
};

// Both slashes count as separators in a device path.
bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

// '*' matches any run of characters, '?' exactly one; case is ignored.
bool matches(std::u16string_view pattern, std::u16string_view name)
{
    // Greedy scan with one point of return: a '*' first matches nothing, and each later mismatch
    // makes the most recent '*' take one more character. With "a*b" against "aXbb", 'X' and then
    // the last 'b' send the scan back, and the final 'b' completes the match.
    std::size_t p = 0, n = 0;
    std::size_t star = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        // Tested before the literal comparison, so a '*' in the pattern is a wildcard even where
        // the name itself holds a '*'.
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || fold_name_case(pattern[p]) == fold_name_case(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::u16string_view::npos) {
            // Only the latest '*' needs retrying: an earlier one taking more characters could not
            // help where this one fails.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain: "a*" matches "a",
    // "a?" does not.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool fill_entry(const std::filesystem::path& path, std::u16string_view name, WIN32_FIND_DATA& data)
{
    HostFileInfo info;
    // A name of MAX_PATH characters or more would leave no room in cFileName for the terminator;
    // the caller leaves such an entry out.
    if (name.size() >= MAX_PATH || !host_file_info(path, info))
        return false;
    data = WIN32_FIND_DATA{};
    data.dwFileAttributes = info.attributes;
    data.ftCreationTime = info.creation;
    data.ftLastAccessTime = info.last_access;
    data.ftLastWriteTime = info.last_write;
    // The 64-bit size is split into two words: 0x100000005 gives high 1 and low 5.
    data.nFileSizeHigh = static_cast<DWORD>(info.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(info.size);
    std::copy(name.begin(), name.end(), data.cFileName);
    data.cFileName[name.size()] = 0;
    return true;
}

// The entries of `folder` that match, each reachable by its device name.
std::vector<WIN32_FIND_DATA> list_matches(std::u16string_view folder, const HostPath& host_folder,
                                          std::u16string_view pattern)
{
    std::vector<std::u16string> names;
    // A folder that cannot be opened gives an empty list, which FindFirstFile reports as
    // ERROR_FILE_NOT_FOUND.
    int folder_fd = open_beneath(host_folder, O_RDONLY | O_DIRECTORY);
    DIR* listing = folder_fd >= 0 ? ::fdopendir(folder_fd) : nullptr;
    // fdopendir takes over the descriptor only when it succeeds, and closedir then closes it;
    // after a failure it must be closed here.
    if (!listing && folder_fd >= 0)
        ::close(folder_fd);
    if (listing) {
        while (dirent* entry = ::readdir(listing)) {
            std::string_view host_name = entry->d_name;
            if (host_name == "." || host_name == "..")
                continue;
            std::u16string name = utf16_from_utf8(host_name);
            if (matches(pattern, name))
                names.push_back(std::move(name));
        }
        ::closedir(listing);
    }
    // readdir returns names in no useful order. Names equal but for case are ordered by their
    // exact characters, so the result does not depend on the host's listing order.
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        int order = compare_names_ignoring_case(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    std::vector<WIN32_FIND_DATA> entries;
    for (const std::u16string& name : names) {
        // Names that do not survive the trip through UTF-16, and links that
        // lead out of the root, cannot be opened: they are not listed.
        std::u16string device_path = std::u16string(folder) + u'\\' + name;
        std::optional<HostPath> resolved = resolve_device_path(device_path);
        if (!resolved || !resolved->exists || resolved->path.filename() != utf8_from_utf16(name))
            continue;
        WIN32_FIND_DATA data;
        if (fill_entry(resolved->path, name, data))
            entries.push_back(data);
    }
    return entries;
}

} // namespace

} // namespace platform::kernel

using namespace platform::kernel;

HANDLE FindFirstFile(LPCWSTR pattern_path, LPWIN32_FIND_DATA data)
{
    if (!pattern_path || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string_view whole = pattern_path;
    // A path ending in a separator has no last component to serve as a pattern.
    if (whole.empty() || is_separator(whole.back())) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DevicePathParts parts = split_device_path(whole);
    DWORD error = 0;
    std::optional<HostPath> folder = resolve_device_path(parts.folder, &error);
    if (!folder || !folder->exists || !std::filesystem::is_directory(folder->path)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Taken literally "*.*" would demand a dot and miss names such as "README"; only a component
    // that is exactly "*.*" is widened.
    std::u16string_view pattern = parts.name == u"*.*" ? u"*" : parts.name;
    auto search = std::make_shared<FindObject>();
    search->entries = list_matches(parts.folder, *folder, pattern);
    if (search->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *data = search->entries[0];
    // Entry 0 has just been handed out, so FindNextFile continues with entry 1.
    search->next = 1;
    // openHandle reports failure as null, which is turned into the failure value that this
    // function's callers test for.
    HANDLE handle = openHandle(search);
    if (!handle)
        return INVALID_HANDLE_VALUE;
    return handle;
}

BOOL FindNextFile(HANDLE handle, LPWIN32_FIND_DATA data)
{
    auto search = objectFromHandleAs<FindObject>(handle);
    if (!search)
        return FALSE;
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The index stays put here, so further calls past the end keep failing in the same way and
    // leave *data untouched.
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    // The typed lookup keeps FindClose from closing a handle of another kind, such as an event or
    // an open file; it fails with ERROR_INVALID_HANDLE instead.
    if (!objectFromHandleAs<FindObject>(handle))
        return FALSE;
    return closeHandle(handle) ? TRUE : FALSE;
}
