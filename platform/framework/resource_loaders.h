// Loading resources by id: bitmaps, icons, menus and strings. A missing id
// fails as the platform does: a null handle (or 0 characters) with
// ERROR_RESOURCE_NAME_NOT_FOUND.
#pragma once

#include <cstddef>

#include "platform/base/errors.h"
#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/user/cursors.h" // MAKEINTRESOURCE

#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(name) ((reinterpret_cast<ULONG_PTR>(name) >> 16) == 0)
#endif

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
// Copies the string into the buffer (cut to fit, terminated); with a
// buffer size of 0 stores a pointer to the read-only string in *buffer.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferSize);

inline HBITMAP LoadBitmap(HINSTANCE i, LPCWSTR n) { return LoadBitmapW(i, n); }
inline HICON LoadIcon(HINSTANCE i, LPCWSTR n) { return LoadIconW(i, n); }
inline HMENU LoadMenu(HINSTANCE i, LPCWSTR n) { return LoadMenuW(i, n); }
inline int LoadString(HINSTANCE i, UINT id, LPWSTR b, int n) { return LoadStringW(i, id, b, n); }

// The module whose resources the framework loads: the program's.
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();

namespace platform::framework {

// A bitmap from BMP or PNG file bytes; null when they are neither.
HBITMAP bitmap_from_image_file(const void* data, std::size_t size);

} // namespace platform::framework
