// The image decoder stand-in: BMP through the data callback; GIF, JPEG,
// damaged and oversized images refused.
#include "platform/gdi/gdi.h"
#include "platform/gdi/image_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// A 24-bit bottom-up BMP of width x 1 pixels, all of one colour.
std::string one_row_bmp(int width, BYTE red, BYTE green, BYTE blue)
{
    // Rows are padded to a multiple of four bytes. For a width of 5 that is 15 bytes of pixels: 15
    // + 3 = 18, and clearing the low two bits gives 16.
    const int stride = (width * 3 + 3) & ~3;
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. Filling
    // with zeros first also sets the padding at the end of the row.
    std::string image(54 + std::size_t(stride), '\0');
    BITMAPFILEHEADER file{0x4D42, DWORD(image.size()), 0, 0, 54};
    BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), width, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(image.data(), &file, sizeof file);
    std::memcpy(image.data() + 14, &info, sizeof info);
    for (int x = 0; x < width; ++x) {
        // A 24-bit BMP stores a pixel as blue, green, red, the reverse of the parameter order.
        image[54 + std::size_t(x) * 3] = char(blue);
        image[55 + std::size_t(x) * 3] = char(green);
        image[56 + std::size_t(x) * 3] = char(red);
    }
    return image;
}

// The state behind the data callback. Its address travels through callback_param, so it must
// outlive the decode call, and position carries the progress from one call to the next.
struct Source {
    std::string data;
    std::size_t position = 0;
    int calls = 0;
};

// Hands out at most 7 bytes a call, so the decoder must gather the data.
DWORD give(LPSTR buffer, DWORD size, LPARAM param)
{
    auto* source = reinterpret_cast<Source*>(param);
    ++source->calls;
    // The smallest of the room offered, seven bytes and what is left. Once the data has run out
    // this is 0, which is how the decoder learns of the end.
    const std::size_t n = std::min<std::size_t>({size, 7, source->data.size() - source->position});
    std::memcpy(buffer, source->data.data() + source->position, n);
    source->position += n;
    return DWORD(n);
}

// Runs the decoder over a source and returns its result unchanged. The bitmap is passed on by
// address, so what the decoder stores there is what the caller sees, on failure too. The caller
// owns a bitmap it gets back and must delete it.
HRESULT decode(Source& source, HBITMAP& bitmap, int max_width = 10000)
{
    std::array<BYTE, 4096> buffer;
    DECOMPRESSIMAGEINFO info{};
    info.size = sizeof info;
    info.buffer = buffer.data();
    info.buffer_size = DWORD(buffer.size());
    info.bitmap_out = &bitmap;
    info.bit_depth = 32;
    info.callback_param = reinterpret_cast<LPARAM>(&source);
    info.scale = 100;
    info.max_width = max_width;
    info.max_height = 10000;
    info.get_data = give;
    info.transparent_override = COLORREF(-1);
    return DecompressImageIndirect(&info);
}

TEST(ImageDecoderTest, DecodesBmpFromTheDataCallback)
{
    Source source{one_row_bmp(5, 10, 20, 30)};
    HBITMAP bitmap = nullptr;
    ASSERT_EQ(decode(source, bitmap), S_OK);
    ASSERT_NE(bitmap, nullptr);
    // The file is 54 + 16 = 70 bytes, so ten calls of seven bytes are the least that can deliver
    // it. More than ten needs a further call, such as one that finds nothing left.
    EXPECT_GT(source.calls, 10);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // Pixel 4 is the last of the row, so a wrong stride or a lost final piece would show here.
    // Unequal channels would expose swapped red and blue.
    EXPECT_EQ(GetPixel(dc, 4, 0), RGB(10, 20, 30));
    // The bitmap must be out of the device context before it is deleted, since GDI does not delete
    // a bitmap that is still selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(ImageDecoderTest, RefusesWhatItDoesNotDecode)
{
    // The whole file is 70 bytes. Dropping two for the short case removes the padding byte and the
    // red byte of the last pixel, so real picture data is missing and not just padding.
    const std::string bmp = one_row_bmp(5, 1, 2, 3);
    const std::string cases[] = {
        "GIF89a\x05\x00\x01\x00",           // GIF: no picture of ours needs it
        std::string("\xFF\xD8\xFF\xE0", 4), // JPEG: likewise
        "",                                 // no data
        bmp.substr(0, bmp.size() - 2),      // a short BMP
    };
    for (const std::string& data : cases) {
        Source source{data};
        // Starts as a non-null value, so the null check below passes only if the decoder itself
        // cleared the output on failure.
        HBITMAP bitmap = reinterpret_cast<HBITMAP>(1);
        EXPECT_LT(decode(source, bitmap), 0) << data.size();
        EXPECT_EQ(bitmap, nullptr);
    }
    // The same BMP with nothing cut off, refused only because its width of 5 is above the limit of
    // 4.
    Source wide{bmp};
    HBITMAP bitmap = nullptr;
    EXPECT_LT(decode(wide, bitmap, 4), 0);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_LT(DecompressImageIndirect(nullptr), 0);
}

} // namespace
