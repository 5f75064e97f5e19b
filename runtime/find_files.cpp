/*
 * Walks a folder tree with the platform's file search and tells a visitor what it finds.
 * find_files builds a FolderWalk and calls enter, which checks for a folder already open and then
 * calls walk; walk searches once for files and once for folders, and goes back to enter for each
 * sub-folder when recursive. The stack of open folders is shared by the whole recursion.
 */
#include "runtime/find_files.h"

#include "runtime/paths.h"

#include "platform/kernel/file_identity.h"
#include "platform/kernel/files.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using platform::kernel::FileIdentity;

// The entries of one search, each handed to `take` until it answers false.
template <typename Take>
void for_each_found(const String& folder, const String& pattern, Take take)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(expand_path_macros(path_join(folder, pattern)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!take(found))
            break;
    } while (FindNextFileW(search, &found));
    // Reached both when the entries run out and when take stops the loop, so the search handle is
    // closed either way.
    FindClose(search);
}

bool is_directory(const WIN32_FIND_DATAW& found) { return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// A wide pattern such as * also finds these two names; following them would walk the same folder
// again or climb out of the tree.
bool is_self_or_parent(const String& name) { return name == u"." || name == u".."; }

std::optional<FileIdentity> folder_identity(const String& folder)
{
    return platform::kernel::file_identity(expand_path_macros(folder));
}

class FolderWalk {
public:
    FolderWalk(FileVisitor& visitor, const String& file_pattern, const String& folder_pattern, bool recursive)
        : visitor_(visitor), file_pattern_(file_pattern), folder_pattern_(folder_pattern), recursive_(recursive)
    {}

    void walk(const String& folder)
    {
        // for_each_found returns nothing, so the callback leaves the visitor's answer here for the
        // test that decides whether the folder search runs at all.
        bool go_on = true;
        for_each_found(folder, file_pattern_, [&](const WIN32_FIND_DATAW& found) {
            // True here means skip this entry and carry on; folders get their turn in the second
            // search, which has its own pattern.
            if (is_directory(found))
                return true;
            go_on = visitor_.on_file(path_join(folder, found.cFileName));
            return go_on;
        });
        if (!go_on)
            return;
        for_each_found(folder, folder_pattern_, [&](const WIN32_FIND_DATAW& found) {
            const String name = found.cFileName;
            if (!is_directory(found) || is_self_or_parent(name))
                return true;
            const String path = path_join(folder, name);
            if (!visitor_.on_folder(path))
                return false;
            if (recursive_)
                enter(path);
            return true;
        });
    }

    // Walks a folder unless it is one of those being walked already, which a
    // link back up the tree would otherwise make an endless walk.
    void enter(const String& folder)
    {
        // If A holds a link L back to A, enter pushes A's identity, finds the same one for L and
        // returns. A folder without an identity is walked but leaves no mark on the stack.
        const std::optional<FileIdentity> identity = folder_identity(folder);
        if (identity && std::find(open_folders_.begin(), open_folders_.end(), *identity) != open_folders_.end())
            return;
        if (identity)
            open_folders_.push_back(*identity);
        walk(folder);
        // Calls nest strictly, so the last element is this folder's own. Once popped, the folder
        // may be walked again if another route leads to it.
        if (identity)
            open_folders_.pop_back();
    }

private:
    FileVisitor& visitor_;
    // The patterns are references to the caller's strings; the walk lives only inside find_files,
    // so they outlast it.
    const String& file_pattern_;
    const String& folder_pattern_;
    bool recursive_;
    std::vector<FileIdentity> open_folders_;
};

} // namespace

bool find_files(FileVisitor& visitor, const String& folder, const String& file_pattern, const String& folder_pattern,
                bool recursive)
{
    FolderWalk(visitor, file_pattern, folder_pattern, recursive).enter(folder);
    return true;
}
