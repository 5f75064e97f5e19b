// Writes a bitmap as an 8-bit RGB PNG file (screenshots, and the actual
// and expected pictures of a failing pixel test).
#pragma once

#include "platform/gdi/bitmap.h"

#include <string>

namespace platform::gdi {

// False (and no file left behind) when the file cannot be written.
bool write_png(const Bitmap& bitmap, const std::string& path);
// The same for width x height pixels in rows of stride pixels.
bool write_png(const Pixel* pixels, int width, int height, int stride, const std::string& path);

} // namespace platform::gdi
