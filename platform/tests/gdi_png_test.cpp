// The PNG writer, read back with libpng.
#include "platform/gdi/gdi.h"
#include "platform/gdi/png_writer.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

namespace {

// Paints known colours into a 24-bit section, writes the bitmap as a PNG and decodes that file
// with libpng, so an independent reader judges the writer. read_rgb returns packed RGB bytes
// together with the size, or an empty vector when libpng can't open or decode the file. The second
// test covers refused calls and checks that they create nothing in the folder.
std::vector<png_byte> read_rgb(const std::string& path, png_uint_32& width, png_uint_32& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<png_byte> pixels;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return pixels;
    }
    // Set the format before PNG_IMAGE_SIZE, which is computed from it: 3 x 2 pixels at 3 bytes
    // give 18.
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for unpadded rows, top row first, which the index (y * 3 + x) * 3
    // below relies on.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        pixels.clear();
    }
    width = image.width;
    height = image.height;
    return pixels;
}

TEST(PngWriterTest, WritesEveryPixelAsLibpngReadsIt)
{
    // A bottom-up 24-bit section, so row order and channel order both count.
    BITMAPINFO info{};
    // A row holds 3 * 3 = 9 bytes but is padded to 12 in the section, so the padding must stay out
    // of the PNG.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    const COLORREF colours[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                    {RGB(1, 2, 3), RGB(250, 128, 7), RGB(255, 255, 255)}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            SetPixel(dc, x, y, colours[y][x]);
        }
    }
    const platform::testing::TempFolder folder;
    const std::string path = (folder / "written.png").string();
    ASSERT_TRUE(platform::gdi::write_png(*dib, path));
    // These stay 0 if the file can't be opened, so the size assertions stop the test before rgb is
    // indexed.
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgb = read_rgb(path, width, height);
    ASSERT_EQ(width, 3u);
    ASSERT_EQ(height, 2u);
    ASSERT_EQ(rgb.size(), 18u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const png_byte* p = &rgb[static_cast<std::size_t>(y * 3 + x) * 3];
            EXPECT_EQ(RGB(p[0], p[1], p[2]), colours[y][x]) << x << ", " << y;
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}

TEST(PngWriterTest, AnUnwritablePathFailsAndLeavesNoFile)
{
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    EXPECT_FALSE(platform::gdi::write_png(*bitmap, "/nonexistent-folder/x.png"));
    const platform::testing::TempFolder folder;
    EXPECT_FALSE(platform::gdi::write_png(nullptr, 2, 2, 2, (folder / "never.png").string()));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    DeleteObject(bitmap);
}

} // namespace
