// The shell's special folders, as device paths.
//
// SHGetSpecialFolderLocation gives an item list for a folder number;
// SHGetPathFromIDList its path. The item lists are the platform's own
// constants: nothing to free.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

#define CSIDL_PROGRAMS 0x0002
#define CSIDL_PERSONAL 0x0005
#define CSIDL_STARTUP 0x0007
#define CSIDL_STARTMENU 0x000B

#ifndef S_OK
#define S_OK (static_cast<HRESULT>(0))
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#endif

struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

// CSIDL_PERSONAL "\My Documents", CSIDL_STARTUP "\Windows\StartUp",
// CSIDL_PROGRAMS "\Windows\Start Menu\Programs", CSIDL_STARTMENU
// "\Windows\Start Menu"; any other number: E_INVALIDARG and a null list.
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
// Copies the folder's path (at most MAX_PATH characters with the NUL);
// FALSE for a null list.
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPWSTR path);

#define SHGetPathFromIDListW SHGetPathFromIDList
