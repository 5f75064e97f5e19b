// Picture files for the picture tests: BMP images made here, PNG images by
// libpng, laid out in a temporary device root as folder files or as the
// stored entries of a ZIP archive.
#pragma once

#include "png_test_support.h"

#include "runtime/zip_writer.h"

#include "platform/gdi/gdi.h"
#include "platform/testing/temp_device_root.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

// An uncompressed 24-bit bottom-up BMP whose pixel (x, y) is colour(x, y).
inline std::string bmp_image(int width, int height, const std::function<COLORREF(int, int)>& colour)
{
    const int stride = (width * 3 + 3) & ~3;
    const int image_bytes = stride * height;
    std::string out(54 + std::size_t(image_bytes), '\0');
    auto put16 = [&](std::size_t at, unsigned v) {
        out[at] = char(v & 0xFF);
        out[at + 1] = char(v >> 8);
    };
    auto put32 = [&](std::size_t at, unsigned v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, unsigned(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, unsigned(width));
    put32(22, unsigned(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, unsigned(image_bytes));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            const std::size_t at = 54 + std::size_t(height - 1 - y) * std::size_t(stride) + std::size_t(x) * 3;
            out[at] = char(GetBValue(c));
            out[at + 1] = char(GetGValue(c));
            out[at + 2] = char(GetRValue(c));
        }
    }
    return out;
}

inline std::string solid_bmp(int width, int height, COLORREF colour)
{
    return bmp_image(width, height, [colour](int, int) { return colour; });
}

inline std::string solid_png(int width, int height, COLORREF colour)
{
    PngImage image{width, height, 2, 8, false, {}, {}, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rows.insert(image.rows.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
    }
    const Bytes file = write_png(image);
    return std::string(file.begin(), file.end());
}

// Files written under "skin/" of the root, some of them packed into
// "skin/pics.zip" (and removed from the folder).
struct PictureFolder {
    platform::testing::TempDeviceRoot root;

    void file(const std::string& name, const std::string& content) const { root.write_file("skin/" + name, content); }

    void archive(std::initializer_list<std::pair<std::string, std::string>> entries) const
    {
        root.make_folder("skin/packing");
        ZipWriter writer(u"\\skin\\pics.zip");
        for (const auto& [name, content] : entries) {
            root.write_file("skin/packing/" + name, content);
            writer.add_file(u"\\skin\\packing\\" + String(name.begin(), name.end()));
        }
        writer.finish();
    }
};

inline COLORREF pixel_of(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return c;
}

inline POINT size_of(HBITMAP bitmap)
{
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    return {shape.bmWidth, shape.bmHeight};
}
