// Device contexts and objects: compatible bitmaps, DIB sections,
// selection, deletion, saved states and device capabilities.
#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using platform::testing::TestCanvas;

TEST(GdiObjectsTest, CompatibleBitmapOfAFreshMemoryDcIsInTheScreenFormat)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 240, 270);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObject(bitmap, sizeof(info), &info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 240);
    EXPECT_EQ(info.bmHeight, 270);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmPlanes, 1);
    // 240 pixels of four bytes each make 960 bytes.
    EXPECT_EQ(info.bmWidthBytes, 960);
    // A compatible bitmap does not give out a pointer to its pixels; a DIB section does.
    EXPECT_EQ(info.bmBits, nullptr);
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(GdiObjectsTest, MonochromeBitmapRowsAreWholeWords)
{
    // The leftmost pixel is the highest bit: 0xA0 begins 101 and 0x40 begins 010. The second byte
    // of each row is padding.
    const BYTE rows[] = {0xA0, 0x00, 0x40, 0x00}; // 3 x 2: 101 / 010
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, rows);
    BITMAP info{};
    GetObject(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Three bits are rounded up to 16, so a row takes two bytes. A DIB section of the same width
    // would take four.
    EXPECT_EQ(info.bmWidthBytes, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // With no colour table, a set bit reads as white and a clear one as black.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    // Of the colour depths, 8 bits is one that CreateBitmap refuses here.
    EXPECT_EQ(CreateBitmap(3, 2, 1, 8, nullptr), nullptr);
}

TEST(GdiObjectsTest, BadSizesAndHandlesFail)
{
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 10), nullptr);
    // 10^10 pixels do not fit in 32 bits, so the size must be checked before it is multiplied out.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
    // A width of zero is not an error: the call still returns a real bitmap object.
    EXPECT_EQ(GetObjectType(CreateCompatibleBitmap(nullptr, 0, 5)), static_cast<DWORD>(OBJ_BITMAP));
    // The address of a local variable is a valid pointer but no GDI handle. The calls must
    // recognise that and fail, without using what it points to as an object.
    int notAnObject = 0;
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(&notAnObject)), 0u);
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(&notAnObject)));
    EXPECT_FALSE(DeleteObject(nullptr));
}

struct DibCase {
    int bits;
    bool topDown;
};

// The fixture has no state of its own; it only carries the depth and row order into the test.
class DibSectionTest : public ::testing::TestWithParam<DibCase> {};

// The caller writes the bits directly; the DC reads them with the colour
// table and row order of the section, and drawing writes them back.
TEST_P(DibSectionTest, BitsWrittenDirectlyAreThePixelsDrawn)
{
    const DibCase param = GetParam();
    const int width = 5;
    const int height = 3;
    // BITMAPINFO declares a single colour entry, so the header and a table of 256, the most that 8
    // bits can address, are laid out in a byte buffer. It starts as zeros, which makes unset
    // entries black.
    std::vector<BYTE> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                                       width,
                                       param.topDown ? -height : height,
                                       1,
                                       static_cast<WORD>(param.bits),
                                       BI_RGB,
                                       0,
                                       0,
                                       0,
                                       0,
                                       0};
    auto* table = reinterpret_cast<RGBQUAD*>(storage.data() + sizeof(BITMAPINFOHEADER));
    // Depths above 8 bits hold their colours in the pixels themselves and need no table.
    if (param.bits <= 8) {
        table[0] = RGBQUAD{0, 0, 0, 0};
        table[1] = RGBQUAD{0x40, 0x80, 0xF8, 0}; // RGB(248, 128, 64)
    }
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    // Rows are rounded up to whole 32-bit units: 5 pixels at 1 bit give 36 / 32 = 1 unit or 4
    // bytes, at 16 bits 111 / 32 = 3 units or 12 bytes, at 24 bits 16 bytes.
    int stride = ((width * param.bits + 31) / 32) * 4;
    // Pixel (1, 0), the top row, in memory row 0 (top-down) or height - 1.
    BYTE* top = static_cast<BYTE*>(bits) + (param.topDown ? 0 : (height - 1) * stride);
    COLORREF expected = RGB(248, 128, 64);
    switch (param.bits) {
    // Pixel 1 is the second-highest bit of the first byte.
    case 1: top[0] = 0x40; break;
    // Two pixels share a byte with the left one in the high half, so pixel 1 is the low half.
    case 4: top[0] = 0x01; break;
    case 8: top[1] = 1; break;
    case 16:
        // The low byte comes first, so the word is 0x7DE8: an unused bit, then 11111, 01111 and
        // 01000.
        top[2] = 0xE8;
        top[3] = 0x7D;
        break;
    case 24:
        // Pixel 1 starts at byte 3, in the order blue, green, red.
        top[3] = 0x40;
        top[4] = 0x80;
        top[5] = 0xF8;
        break;
    case 32:
        top[4] = 0x40;
        top[5] = 0x80;
        top[6] = 0xF8;
        // The fourth byte is not part of the colour; GetPixel must return the same value as if it
        // were zero.
        top[7] = 0x77;
        break;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    // The top bits are repeated at the bottom, so that full intensity stays full: 0x0F becomes 15
    // * 8 + 3 = 0x7B, and 0x08 becomes 8 * 8 + 2 = 0x42.
    if (param.bits == 16) {
        // 5-5-5: red 0x1F, green 0x0F, blue 0x08, each widened to 8 bits.
        expected = RGB(0xFF, 0x7B, 0x42);
    }
    EXPECT_EQ(GetPixel(dc, 1, 0), expected);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    // Drawing the nearest colour the section holds into the bottom row.
    SetPixel(dc, 4, 2, expected);
    // The bottom picture row lies at the opposite end of memory from the top one, so a drawing
    // call that ignored the row order would miss it.
    BYTE* bottom = static_cast<BYTE*>(bits) + (param.topDown ? (height - 1) * stride : 0);
    EXPECT_EQ(GetPixel(dc, 4, 2), expected);
    bool bottomWritten = false;
    // Looking for any byte that is not zero works at every depth, because the row was zero before
    // and the colour drawn is not black.
    for (int i = 0; i < stride; ++i) {
        bottomWritten = bottomWritten || bottom[i] != 0;
    }
    EXPECT_TRUE(bottomWritten);

    DIBSECTION section{};
    // Asked with the larger structure, GetObject fills a DIBSECTION and returns that size, which
    // sets a section apart from a plain bitmap.
    ASSERT_EQ(GetObject(dib, sizeof(section), &section), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(section.dsBm.bmBits, bits);
    EXPECT_EQ(section.dsBm.bmWidthBytes, stride);
    EXPECT_EQ(section.dsBm.bmBitsPixel, param.bits);
    // The sign of the height is kept, so the row order can be read back from the section.
    EXPECT_EQ(section.dsBmih.biHeight, param.topDown ? -height : height);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, DibSectionTest,
                         ::testing::Values(DibCase{1, true}, DibCase{1, false}, DibCase{4, true}, DibCase{4, false},
                                           DibCase{8, true}, DibCase{8, false}, DibCase{16, true}, DibCase{16, false},
                                           DibCase{24, true}, DibCase{24, false}, DibCase{32, true},
                                           DibCase{32, false}),
                         [](const ::testing::TestParamInfo<DibCase>& info) {
                             // The names must be unique and contain only letters and digits, hence
                             // forms like "24BitsTopDown".
                             return std::to_string(info.param.bits) +
                                    (info.param.topDown ? "BitsTopDown" : "BitsBottomUp");
                         });

TEST(GdiObjectsTest, DibSectionRejectsWhatItCannotHold)
{
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // The pointer starts as something other than null, so the check below proves that a failed
    // call clears it.
    void* bits = reinterpret_cast<void*>(1);
    info.bmiHeader.biBitCount = 7;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    // Each bad field is put right before the next one is spoiled, so every refusal has a single
    // cause.
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = 1; // run-length encoded
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(GdiObjectsTest, SelectObjectReturnsWhatItReplaced)
{
    TestCanvas canvas(4, 4);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ first = SelectObject(canvas.dc(), red);
    // A new DC holds the stock black pen, so the first selection returns that.
    EXPECT_EQ(first, GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.dc(), blue), red);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), blue);
    // Putting the first pen back leaves neither of the created pens selected, so both can be
    // deleted at the end.
    EXPECT_EQ(SelectObject(canvas.dc(), first), blue);
    LOGPEN logical{};
    // The kind of object decides which structure GetObject fills; for a pen it is LOGPEN.
    ASSERT_EQ(GetObject(red, sizeof(logical), &logical), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(logical.lopnColor, RGB(255, 0, 0));
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(GdiObjectsTest, ABitmapIsSelectedIntoOneDcAtATime)
{
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HGDIOBJ oldA = SelectObject(a, bitmap);
    EXPECT_NE(oldA, nullptr);
    // The second DC is refused with null while the first still holds the bitmap. Once it is
    // deselected there, the same call succeeds.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    SelectObject(a, oldA);
    HGDIOBJ oldB = SelectObject(b, bitmap);
    EXPECT_NE(oldB, nullptr);
    SelectObject(b, oldB);
    DeleteDC(a);
    DeleteDC(b);
    DeleteObject(bitmap);
}

TEST(GdiObjectsTest, AnObjectDeletedWhileSelectedStaysUsableUntilDeselected)
{
    TestCanvas canvas(3, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 200, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    // The call reports success at once, but the DC still draws with the pen, so the release has to
    // wait.
    EXPECT_TRUE(DeleteObject(pen));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    // LineTo leaves out its end point, so pixels 0 and 1 are drawn and the check reads pixel 1.
    LineTo(canvas.dc(), 2, 0);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), RGB(0, 200, 0));
    SelectObject(canvas.dc(), old); // frees the pen
    // Deleting a stock object reports success and does nothing; the handle still names a brush
    // afterwards.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(GdiObjectsTest, DeviceCapsDescribeTheScreen)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // A memory DC made without a reference DC reports the screen's values: 240 x 320 pixels at 96
    // per inch.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 240);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 320);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    DeleteDC(dc);
}

TEST(GdiObjectsTest, RestoreDcBringsBackObjectsColoursAndModes)
{
    TestCanvas canvas(4, 4);
    HDC dc = canvas.dc();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    SetTextColor(dc, RGB(10, 0, 0));
    // Saved levels are numbered from 1, and the number is what RestoreDC takes later.
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SelectObject(dc, brush);
    SetTextColor(dc, RGB(20, 0, 0));
    SetBkColor(dc, RGB(0, 20, 0));
    // Setting a mode returns the one it replaced, here the default of a new DC.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    MoveToEx(dc, 3, 3, nullptr);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(30, 0, 0));
    // A negative level counts back from the newest, so -1 undoes the second save and the colour
    // goes from 30 back to 20.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(20, 0, 0));
    // A positive level names one saved state; returning to level 1 uses it up and leaves the stack
    // empty.
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextColor(dc), RGB(10, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    POINT position{};
    GetCurrentPositionEx(dc, &position);
    // The current position is part of the saved state, so the move to (3, 3) is undone too.
    EXPECT_EQ(position.x, 0);
    EXPECT_FALSE(RestoreDC(dc, 1)); // nothing saved any more
    EXPECT_FALSE(RestoreDC(dc, -1));
    // The restore put the stock brush back, so this one is no longer selected and can be deleted.
    DeleteObject(brush);
}

} // namespace
