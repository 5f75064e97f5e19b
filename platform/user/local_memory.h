// Local memory blocks, as the clipboard hands them over: a handle is the
// block's address, usable directly as a pointer (LMEM_MOVEABLE blocks never
// move), and knows its size.
#pragma once

#include "platform/base/types.h"

using HLOCAL = HANDLE;

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)

// Null (ERROR_NOT_ENOUGH_MEMORY) when the memory is not there.
HLOCAL LocalAlloc(UINT flags, std::size_t bytes);
// Null on success; the handle back when it names no block.
HLOCAL LocalFree(HLOCAL block);
// 0 for a handle that names no block.
std::size_t LocalSize(HLOCAL block);
LPVOID LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);

namespace platform::user {

// While set, every LocalAlloc fails as if the memory were exhausted, so
// the callers' out-of-memory paths can be exercised.
void set_local_alloc_failing(bool failing);

} // namespace platform::user
