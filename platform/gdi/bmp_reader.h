// Bitmaps from BMP file images (the program's bitmap resources are kept
// as such): uncompressed BMP of 1, 4, 8, 16, 24 or 32 bits per pixel, in
// either row order, read into a bitmap in the screen's format.
#pragma once

#include "platform/base/handles.h"

#include <cstddef>

namespace platform::gdi {

// Null when the bytes are not a whole BMP image of a kind held here
// (a header or pixel array that runs past the end, a compressed image, a
// depth not listed, a size beyond a bitmap's reach).
HBITMAP create_bitmap_from_bmp(const void* data, std::size_t size);

} // namespace platform::gdi
