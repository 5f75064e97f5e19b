// One pixel of a PNG file a test had written (a screenshot), as libpng
// reads it.
#pragma once

#include <png.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/colour.h"
#include "platform/gdi/gdi_types.h"

// The colour at (x, y), or CLR_INVALID when the file cannot be read.
inline COLORREF png_pixel(const std::string& path, int x, int y)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return CLR_INVALID;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return CLR_INVALID;
    const png_byte* p = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
    return RGB(p[0], p[1], p[2]);
}
