// Bitmap resources of the program, found by id.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/gdi.h"

// A new bitmap of resource id, owned by the caller; null (with the last
// error set) when the program carries no such bitmap.
HBITMAP LoadBitmapResource(UINT resourceId);
