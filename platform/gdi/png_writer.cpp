/*
 * Streams pixels to disk as a 24-bit PNG, one row at a time through a single row buffer. Both
 * write_png overloads hand write_rows a small reader callback, one over a Bitmap and one over a
 * raw pixel array, so the file handling and the libpng error path exist once. True is returned
 * only when libpng has finished and the file has closed without error; a failure reported by
 * either deletes the file.
 */
#include "platform/gdi/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform::gdi {
namespace {

template <class ReadPixel>
bool write_rows(int width, int height, const std::string& path, ReadPixel read)
{
    // Refused before the file is opened, so a file already at this path keeps its contents.
    if (width <= 0 || height <= 0) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    // libpng reports errors by longjmp; nothing with a destructor is
    // created between here and the end of the writing.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Pixel pixel = read(x, y);
                // PNG wants red, green, blue, and the pixel has them from bit 16 downwards:
                // 0x00112233 becomes the bytes 0x11, 0x22, 0x33. The fourth byte is dropped.
                row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(pixel >> 16);
                row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(pixel >> 8);
                row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(pixel);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only now, so a full disk can first show up as a failed
    // close.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool write_png(const Bitmap& bitmap, const std::string& path)
{
    return write_rows(bitmap.width(), bitmap.height(), path, [&](int x, int y) { return bitmap.read(x, y); });
}

bool write_png(const Pixel* pixels, int width, int height, int stride, const std::string& path)
{
    if (pixels == nullptr || stride < width) {
        return false;
    }
    return write_rows(width, height, path,
                      [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * stride + x]; });
}

} // namespace platform::gdi
