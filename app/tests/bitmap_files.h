// Test helpers: the program's bitmaps read from res/bitmaps, and small
// pictures made from character rows.
#pragma once

#include "platform/gdi/bmp_reader.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace drawtools_test {

inline std::string BitmapPath(const std::string& file)
{
    return std::string(PELMORA_SOURCE_DIR) + "/res/bitmaps/" + file;
}

// Empty when the file is missing.
inline std::vector<std::uint8_t> ReadBitmapBytes(const std::string& file)
{
    std::ifstream in(BitmapPath(file), std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Null when the file is missing or not a BMP image.
inline HBITMAP ReadBitmapFile(const std::string& file)
{
    std::vector<std::uint8_t> bytes = ReadBitmapBytes(file);
    return bytes.empty() ? nullptr : platform::gdi::create_bitmap_from_bmp(bytes.data(), bytes.size());
}

// A screen-format bitmap showing the picture.
inline HBITMAP MakeBitmap(const platform::testing::PixelPicture& picture)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, picture.width(), picture.height());
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            SetPixel(dc, x, y, picture.colour_at(x, y));
        }
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    return bitmap;
}

// The colours of a whole bitmap, rows first.
inline std::vector<std::vector<COLORREF>> ReadBitmap(HBITMAP bitmap)
{
    BITMAP info{};
    GetObject(bitmap, sizeof(info), &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    auto pixels = platform::testing::read_pixels(dc, 0, 0, info.bmWidth, info.bmHeight);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return pixels;
}

} // namespace drawtools_test
