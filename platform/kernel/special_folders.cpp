/*
 * Maps four folder numbers to fixed paths. The list handed out is a pointer to an entry of the
 * constant table, so SHGetPathFromIDList reads the path from it without a second search.
 */
#include "platform/kernel/special_folders.h"

#include <algorithm>
#include <string_view>

struct ITEMIDLIST {
    int folder;
    std::u16string_view path;
};

namespace {

constexpr ITEMIDLIST special_folders[] = {
    {CSIDL_PROGRAMS, u"\\Windows\\Start Menu\\Programs"},
    {CSIDL_PERSONAL, u"\\My Documents"},
    {CSIDL_STARTUP, u"\\Windows\\StartUp"},
    {CSIDL_STARTMENU, u"\\Windows\\Start Menu"},
};

} // namespace

HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* list)
{
    if (!list)
        return E_INVALIDARG;
    *list = nullptr;
    for (const ITEMIDLIST& entry : special_folders) {
        if (entry.folder == folder) {
            *list = const_cast<LPITEMIDLIST>(&entry);
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPWSTR path)
{
    if (!list || !path)
        return FALSE;
    // Leaves room for the NUL: the text keeps at most MAX_PATH - 1 characters, so
    // path[text.size()] stays inside a MAX_PATH buffer.
    std::u16string_view text = list->path.substr(0, MAX_PATH - 1);
    std::copy(text.begin(), text.end(), path);
    path[text.size()] = 0;
    return TRUE;
}
