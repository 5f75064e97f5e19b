/*
 * Serves the special folders from one set of texts filled a single time, and asks the system for
 * the module's name on every call. Four folders come from the shell; the Windows and program files
 * folders are fixed texts.
 */
#include "runtime/special_folders.h"

#include "platform/kernel/module_file_name.h"
#include "platform/kernel/special_folders.h"

#include <vector>

namespace {

struct SpecialFolders {
    String my_documents = special_folder_path(CSIDL_PERSONAL);
    String windows = u"\\windows";
    String startup = special_folder_path(CSIDL_STARTUP);
    String programs = special_folder_path(CSIDL_PROGRAMS);
    String program_files = u"\\Program Files";
    String start_menu = special_folder_path(CSIDL_STARTMENU);
};

// A static local is built on the first call, so code running in another file's static
// initialisation still finds the folders filled.
const SpecialFolders& special_folders()
{
    static const SpecialFolders folders;
    return folders;
}

// Read before the application starts, as the device's library does.
[[maybe_unused]] const SpecialFolders& read_at_start = special_folders();

} // namespace

String special_folder_path(int csidl)
{
    LPITEMIDLIST list = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, csidl, &list) != S_OK)
        return String();
    // The shell call is given no buffer length, so the buffer must be at least MAX_PATH units;
    // 4096 is well above that.
    std::vector<char16_t> path(4096, u'\0');
    if (!SHGetPathFromIDListW(list, path.data()))
        return String();
    return String(path.data());
}

const String& my_documents_folder() { return special_folders().my_documents; }
const String& windows_folder() { return special_folders().windows; }
const String& startup_folder() { return special_folders().startup; }
const String& programs_folder() { return special_folders().programs; }
const String& program_files_folder() { return special_folders().program_files; }
const String& start_menu_folder() { return special_folders().start_menu; }

String module_file_name()
{
    std::vector<char16_t> buffer(1024);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A length equal to the buffer's size means the name was cut off, so the call is repeated
        // with twice the room: 1024, 2048 and so on. A failed call returns 0 and gives an empty
        // text.
        if (length < buffer.size())
            return String(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}
