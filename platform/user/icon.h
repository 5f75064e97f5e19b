// Icons: a picture with an optional transparency mask, loaded from the
// program's icon resources and drawn with DrawIcon.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

namespace platform::user {

class Icon {
public:
    HBITMAP colour = nullptr; // 32-bit picture
    HBITMAP mask = nullptr;   // 1 bit per pixel, 1 = transparent; null when opaque
    int width = 0;
    int height = 0;
    ~Icon();
};

// The icon handle checked: null when it names no live icon.
Icon* icon_from_handle(HICON icon);
// Takes the bitmaps; null when `colour` is null.
HICON create_icon(HBITMAP colour, HBITMAP mask);

} // namespace platform::user

BOOL DestroyIcon(HICON icon);
// Draws the icon with its top left corner at (x, y).
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
