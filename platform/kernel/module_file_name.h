// The program's one module: its handle and its file name on the device:
// "\Program Files\Tarq Tech.\Pelmora\Pelmora.exe", so the files that live
// beside the program ("%app_path%") are in that folder of the device root.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

// Copies the name into the buffer (size in characters). When it does not
// fit, the buffer holds as much as fits with a NUL, the result is `size` and
// the last error ERROR_INSUFFICIENT_BUFFER; otherwise the result is the
// name's length. There is one module: any module handle names it.
DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size);

#define GetModuleFileNameW GetModuleFileName

// The program module for a null name or the program's own file name (with
// or without its folder, any case); null with ERROR_MOD_NOT_FOUND for any
// other name.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
inline HMODULE GetModuleHandle(LPCWSTR moduleName) { return GetModuleHandleW(moduleName); }
