// Writes pictures with an alpha channel as PNG files (the program's icon,
// whose transparency comes from its alpha).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

// rows: width x height pixels, top row first, red-green-blue-alpha per
// pixel. False when the file cannot be written.
bool write_png_rgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rows);

} // namespace artwork
