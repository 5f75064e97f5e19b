// The clipboard: an in-process store of data blocks by format, opened by
// one user at a time. The data are local memory blocks (local_memory.h)
// that the clipboard owns once set; formats are never converted into one
// another.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_RIFF 11
#define CF_UNICODETEXT 13

// Fails (ERROR_ACCESS_DENIED) while the clipboard is open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees every format's data; the clipboard must be open.
BOOL EmptyClipboard();
// The clipboard takes the block (and frees the one it replaces); null data
// or a closed clipboard fail.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block of the format, still the clipboard's; null when there is none
// or the clipboard is not open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// Formats of their own for names, the same number for the same name
// (without regard to case).
UINT RegisterClipboardFormatW(LPCWSTR name);
inline UINT RegisterClipboardFormat(LPCWSTR name) { return RegisterClipboardFormatW(name); }
