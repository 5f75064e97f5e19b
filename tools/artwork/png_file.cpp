/*
 * Writes a block of RGBA pixels to a PNG file through libpng's simplified API.
 */
#include "png_file.h"

#include <png.h>

namespace artwork {

bool write_png_rgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rows)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows, width x 4 bytes each.
    return png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr) != 0;
}

} // namespace artwork
