/*
 * Builds the complete BMP image in memory, 54 bytes of headers and then the pixels, and writes it
 * with a single call. Sizes are worked out before anything is appended, because the headers state
 * them ahead of the data.
 */
#include "bmp_file.h"

#include <cstdio>
#include <memory>

namespace artwork {
namespace {

// Low byte first, as BMP fields are little-endian whatever the host's byte order.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

} // namespace

bool write_bmp24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rows)
{
    constexpr std::uint32_t kHeadersSize = 14 + 40;
    // Each row is padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a
    // stride of 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);

    std::vector<std::uint8_t> file;
    file.reserve(kHeadersSize + pixelBytes);
    file.push_back('B');
    file.push_back('M');
    put32(file, kHeadersSize + pixelBytes);
    put32(file, 0);
    put32(file, kHeadersSize);
    put32(file, 40);
    put32(file, static_cast<std::uint32_t>(width));
    put32(file, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    put16(file, 1);
    put16(file, 24);
    put32(file, 0); // BI_RGB
    put32(file, pixelBytes);
    put32(file, 2835); // 72 dots per inch
    put32(file, 2835);
    put32(file, 0);
    put32(file, 0);
    // The input has its top row first, so it is walked backwards to match the positive height in
    // the header.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            file.push_back(row[x * 3 + 2]); // blue, green, red
            file.push_back(row[x * 3 + 1]);
            file.push_back(row[x * 3]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < stride; ++pad) {
            file.push_back(0);
        }
    }

    // Closes the file on every return; the deleter is not called for a null pointer.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
    if (out == nullptr) {
        return false;
    }
    return std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
}

} // namespace artwork
