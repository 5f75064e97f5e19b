// Writes pictures as uncompressed 24-bit BMP files, rows bottom-up, as
// the program's bitmap resources are kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

// rows: width x height pixels, top row first, red-green-blue per pixel.
// False when the file cannot be written.
bool write_bmp24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rows);

} // namespace artwork
