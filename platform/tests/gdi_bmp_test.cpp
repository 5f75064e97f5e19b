// Bitmaps from BMP file images, and the images the reader refuses.
#include "platform/gdi/bmp_reader.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using platform::gdi::create_bitmap_from_bmp;
using platform::testing::PixelPicture;
using platform::testing::pixels_match;

// A BMP image: file header, info header, colour table, rows.
std::vector<std::uint8_t> bmp_image(int width, int height, int bits, const std::vector<RGBQUAD>& table,
                                    const std::vector<std::uint8_t>& rows)
{
    // The file header takes 14 bytes and is filled in at the end, once the offset and the size are
    // known. The info header follows directly.
    std::vector<std::uint8_t> image(14 + sizeof(BITMAPINFOHEADER));
    // The colour count is the table's own length, so a table shorter than the depth allows can be
    // described; a true-colour image passes an empty one. The height goes in with its sign.
    BITMAPINFOHEADER header{
        sizeof(BITMAPINFOHEADER),         width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0,
        static_cast<DWORD>(table.size()), 0};
    std::memcpy(image.data() + 14, &header, sizeof(header));
    for (const RGBQUAD& quad : table) {
        const auto* q = reinterpret_cast<const std::uint8_t*>(&quad);
        image.insert(image.end(), q, q + sizeof(RGBQUAD));
    }
    // The offset has to be taken before the rows are appended. With three colours it is 14 + 40 +
    // 12 = 66.
    DWORD pixelsAt = static_cast<DWORD>(image.size());
    image.insert(image.end(), rows.begin(), rows.end());
    image[0] = 'B';
    image[1] = 'M';
    DWORD fileSize = static_cast<DWORD>(image.size());
    // The fields at 2 and 10 are not aligned for a DWORD, so they are copied as bytes.
    std::memcpy(image.data() + 2, &fileSize, 4);
    std::memcpy(image.data() + 10, &pixelsAt, 4);
    return image;
}

::testing::AssertionResult bitmap_shows(HBITMAP bitmap, const PixelPicture& expected)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto result = pixels_match(dc, 0, 0, expected);
    // The bitmap is taken out of the DC again so that the caller, who still owns it, can delete
    // it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return result;
}

TEST(BmpReaderTest, ReadsPalettedAndTrueColourImagesInTheScreenFormat)
{
    const PixelPicture::Legend legend{{'k', RGB(8, 8, 8)}, {'y', RGB(255, 255, 0)}, {'b', RGB(0, 0, 255)}};
    // 3 x 2 at 4 bits, bottom-up: the last row in the file is the top one.
    std::vector<RGBQUAD> table{{8, 8, 8, 0}, {0, 255, 255, 0}, {255, 0, 0, 0}};
    // Three 4-bit pixels take 12 bits and each row is padded to four bytes. 0x22 0x00 holds
    // entries 2, 2, 0, the bottom row "bbk"; 0x01 0x00 holds 0, 1, 0, the top row "kyk". Table
    // entries store blue first, so {0, 255, 255} is yellow.
    HBITMAP paletted = create_bitmap_from_bmp(bmp_image(3, 2, 4, table, {0x22, 0x00, 0, 0, 0x01, 0x00, 0, 0}).data(),
                                              14 + 40 + 12 + 8);
    ASSERT_NE(paletted, nullptr);
    BITMAP info{};
    GetObject(paletted, sizeof(info), &info);
    // The result is in the screen's 32-bit format and not in the 4 bits of the file.
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_TRUE(bitmap_shows(paletted, PixelPicture({"kyk", "bbk"}, legend)));
    DeleteObject(paletted);

    // 2 x 2 at 24 bits, top-down.
    auto image = bmp_image(2, -2, 24, {}, {8, 8, 8, 0, 255, 255, 0, 0, 255, 0, 0, 8, 8, 8, 0, 0});
    HBITMAP trueColour = create_bitmap_from_bmp(image.data(), image.size());
    ASSERT_NE(trueColour, nullptr);
    EXPECT_TRUE(bitmap_shows(trueColour, PixelPicture({"ky", "bk"}, legend)));
    DeleteObject(trueColour);
}

TEST(BmpReaderTest, RefusesImagesThatAreNotWhole)
{
    // Each row is 6 bytes padded to 8, so 16 bytes hold both rows. The altered images below are
    // copies of this one with a single field changed.
    auto image = bmp_image(2, 2, 24, {}, std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(create_bitmap_from_bmp(image.data(), image.size() - 1), nullptr); // the last row cut
    // Twenty bytes end inside the info header, before its fields can be read in full.
    EXPECT_EQ(create_bitmap_from_bmp(image.data(), 20), nullptr);
    EXPECT_EQ(create_bitmap_from_bmp(nullptr, 100), nullptr);
    auto wrongMagic = image;
    wrongMagic[0] = 'X';
    EXPECT_EQ(create_bitmap_from_bmp(wrongMagic.data(), wrongMagic.size()), nullptr);
    auto farPixels = image;
    // Adding the 16 bytes of rows to this offset in 32 bits gives 0, so a bounds check on the
    // wrapped sum would let it pass.
    DWORD beyond = 0xFFFFFFF0u;
    std::memcpy(farPixels.data() + 10, &beyond, 4);
    EXPECT_EQ(create_bitmap_from_bmp(farPixels.data(), farPixels.size()), nullptr);
    auto compressed = image;
    compressed[14 + 16] = 1; // biCompression: run-length encoded
    EXPECT_EQ(create_bitmap_from_bmp(compressed.data(), compressed.size()), nullptr);
    auto huge = image;
    // At 24 bits a row of 2^30 pixels has 6 * 2^32 bits, which is 0 in 32-bit arithmetic; the size
    // has to be worked out in a wider type or limited first.
    LONG width = 1 << 30;
    std::memcpy(huge.data() + 14 + 4, &width, 4);
    EXPECT_EQ(create_bitmap_from_bmp(huge.data(), huge.size()), nullptr);
    auto lowest = image;
    // The lowest LONG has no positive counterpart, so a reader that negates the height of a
    // top-down image cannot get a valid row count from it.
    LONG height = static_cast<LONG>(0x80000000u);
    std::memcpy(lowest.data() + 14 + 8, &height, 4);
    EXPECT_EQ(create_bitmap_from_bmp(lowest.data(), lowest.size()), nullptr);
}

} // namespace
