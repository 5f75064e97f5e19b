#include "app/bitmap_resource.h"

#include "platform/base/errors.h"

// The program's resources are compiled in by the framework; until they
// are, no bitmap is found and every picture of the view stays empty.
HBITMAP LoadBitmapResource(UINT /*resourceId*/)
{
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}
