// Block transfers: every raster operation, the monochrome rules, masked
// sprites, sources that end early and stretching.
#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::PixelPicture;
using platform::testing::TestCanvas;
using platform::testing::pixels_match;

// A memory DC with a 1-bit bitmap.
class MonochromeCanvas {
public:
    // Members are initialised in the order they are declared, and the selection needs both the DC
    // and the bitmap, so previous_ has to stay last. No initial bits are passed; the tests below
    // count on the pixels starting as 0.
    MonochromeCanvas(int width, int height)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 1, nullptr)),
          previous_(SelectObject(dc_, bitmap_))
    {}
    ~MonochromeCanvas()
    {
        // Deselecting first leaves the bitmap free to be deleted after its DC is gone.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

struct RopCase {
    const char* name;
    DWORD rop;
    // The arguments are the brush, source and target colours, in that order.
    COLORREF (*expected)(COLORREF p, COLORREF s, COLORREF d);
};

// A complement also sets the unused top byte, which GetPixel never returns for a colour. For s =
// 0x0FAA3C, ~s is 0xFFF055C3 and the mask leaves 0xF055C3. Operations without a complement cannot
// set that byte and need no mask.
COLORREF colour_bits(COLORREF c) { return c & 0xFFFFFF; }

const RopCase kRopCases[] = {
    {"SRCCOPY", SRCCOPY, [](COLORREF, COLORREF s, COLORREF) { return s; }},
    {"SRCPAINT", SRCPAINT, [](COLORREF, COLORREF s, COLORREF d) { return s | d; }},
    {"SRCAND", SRCAND, [](COLORREF, COLORREF s, COLORREF d) { return s & d; }},
    {"SRCINVERT", SRCINVERT, [](COLORREF, COLORREF s, COLORREF d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](COLORREF, COLORREF s, COLORREF d) { return colour_bits(s & ~d); }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](COLORREF, COLORREF s, COLORREF) { return colour_bits(~s); }},
    {"NOTSRCERASE", NOTSRCERASE, [](COLORREF, COLORREF s, COLORREF d) { return colour_bits(~(s | d)); }},
    {"MERGECOPY", MERGECOPY, [](COLORREF p, COLORREF s, COLORREF) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT, [](COLORREF, COLORREF s, COLORREF d) { return colour_bits(~s | d); }},
    {"PATCOPY", PATCOPY, [](COLORREF p, COLORREF, COLORREF) { return p; }},
    {"PATPAINT", PATPAINT, [](COLORREF p, COLORREF s, COLORREF d) { return colour_bits(p | ~s | d); }},
    {"PATINVERT", PATINVERT, [](COLORREF p, COLORREF, COLORREF d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](COLORREF, COLORREF, COLORREF d) { return colour_bits(~d); }},
    {"BLACKNESS", BLACKNESS, [](COLORREF, COLORREF, COLORREF) { return COLORREF{0}; }},
    {"WHITENESS", WHITENESS, [](COLORREF, COLORREF, COLORREF) { return COLORREF{0xFFFFFF}; }},
    // Not in the fast table: evaluated from the operation's code.
    {"DPSao (0xEA02E9)", 0x00EA02E9, [](COLORREF p, COLORREF s, COLORREF d) { return d | (p & s); }},
};

TEST(BitBltTest, EveryRasterOperationOnColourBitmaps)
{
    // Across the three channels these colours contain all eight combinations of brush, source and
    // target bit, so one wrong entry in an operation's truth table changes at least one channel.
    const COLORREF d = RGB(0xF0, 0x0F, 0x55);
    const COLORREF s = RGB(0x3C, 0xAA, 0x0F);
    const COLORREF p = RGB(0x81, 0x42, 0xFF);
    TestCanvas source(2, 1, s);
    for (const RopCase& c : kRopCases) {
        SCOPED_TRACE(c.name);
        // A new target for each operation keeps results from feeding into one another. Its column
        // 0 lies left of the blit and must keep the colour d.
        TestCanvas target(3, 1, d);
        HBRUSH brush = CreateSolidBrush(p);
        // Operations with a pattern read the brush selected in the target DC, so it has to be in
        // place before the call.
        HGDIOBJ old = SelectObject(target.dc(), brush);
        ASSERT_TRUE(BitBlt(target.dc(), 1, 0, 2, 1, source.dc(), 0, 0, c.rop));
        EXPECT_EQ(GetPixel(target.dc(), 0, 0), d);
        // For SRCERASE the channels come out as 0x3C & 0x0F = 0x0C, 0xAA & 0xF0 = 0xA0 and 0x0F &
        // 0xAA = 0x0A.
        EXPECT_EQ(GetPixel(target.dc(), 1, 0), c.expected(p, s, d));
        EXPECT_EQ(GetPixel(target.dc(), 2, 0), c.expected(p, s, d));
        SelectObject(target.dc(), old);
        DeleteObject(brush);
    }
}

TEST(BitBltTest, OperationsWithASourceNeedASourceDc)
{
    TestCanvas target(2, 2);
    // The operation decides whether a null source is an error: SRCCOPY reads the source and fails,
    // BLACKNESS ignores it and succeeds.
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(GetPixel(target.dc(), 1, 1), RGB(0, 0, 0));
    EXPECT_TRUE(PatBlt(target.dc(), 0, 0, 1, 1, WHITENESS));
    // PatBlt has no source to offer, so an operation that reads one is refused.
    EXPECT_FALSE(PatBlt(target.dc(), 0, 0, 1, 1, SRCCOPY));
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, target.dc(), 0, 0, SRCCOPY));
}

TEST(BitBltTest, ColourToMonochromeGivesOneWhereTheSourceHasItsBackgroundColour)
{
    const COLORREF key = RGB(8, 8, 8);
    TestCanvas picture(4, 1, RGB(200, 10, 10));
    SetPixel(picture.dc(), 0, 0, key);
    SetPixel(picture.dc(), 3, 0, key);
    // White must still give 0 in the mask, because the conversion compares with one exact colour
    // and does not go by brightness.
    SetPixel(picture.dc(), 2, 0, RGB(255, 255, 255)); // bright, but not the key
    MonochromeCanvas mask(4, 1);
    // In this direction the background colour is taken from the source DC, so it is set on the
    // picture and not on the mask.
    SetBkColor(picture.dc(), key);
    ASSERT_TRUE(BitBlt(mask.dc(), 0, 0, 4, 1, picture.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(
        pixels_match(mask.dc(), 0, 0, PixelPicture({"1001"}, {{'1', RGB(255, 255, 255)}, {'0', RGB(0, 0, 0)}})));
}

TEST(BitBltTest, MonochromeToColourTakesTheTextColourForZeroAndTheBackgroundForOne)
{
    MonochromeCanvas mask(3, 1);
    // Only the middle pixel is set; the outer two rely on a new 1-bit bitmap being all zeros.
    SetPixel(mask.dc(), 1, 0, RGB(255, 255, 255));
    TestCanvas target(3, 1);
    // Going to colour, both colours are taken from the target DC, the other way round from a copy
    // into a mask.
    SetTextColor(target.dc(), RGB(200, 0, 0));
    SetBkColor(target.dc(), RGB(0, 0, 200));
    ASSERT_TRUE(BitBlt(target.dc(), 0, 0, 3, 1, mask.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(pixels_match(target.dc(), 0, 0, PixelPicture({"tbt"}, {{'t', RGB(200, 0, 0)}, {'b', RGB(0, 0, 200)}})));
}

// The masked picture of the planetarium: a mask made once with the key
// colour as the picture's background colour, then picture XOR, mask AND,
// picture XOR onto the target with white background and black text.
TEST(BitBltTest, MaskedSpriteShowsTheTargetWhereThePictureHasTheKeyColour)
{
    const COLORREF key = RGB(8, 8, 8);
    const PixelPicture::Legend legend{
        {'k', key}, {'y', RGB(255, 255, 0)}, {'w', RGB(255, 255, 255)}, {'g', RGB(0, 120, 0)}, {'b', RGB(0, 0, 0)}};
    // The picture starts as all key colour and five pixels are drawn over it, so only the four
    // corners stay transparent.
    TestCanvas picture(3, 3, key);
    SetPixel(picture.dc(), 1, 0, RGB(255, 255, 0));
    SetPixel(picture.dc(), 0, 1, RGB(255, 255, 0));
    SetPixel(picture.dc(), 1, 1, RGB(255, 255, 255));
    SetPixel(picture.dc(), 2, 1, RGB(255, 255, 0));
    // This pixel is black but not the key, so it must cover the target.
    SetPixel(picture.dc(), 1, 2, RGB(0, 0, 0));
    MonochromeCanvas mask(3, 3);
    // The mask depends on the background colour at the moment of the copy, so this has to come
    // before the blit. The corners become 1 and the rest 0.
    SetBkColor(picture.dc(), key);
    BitBlt(mask.dc(), 0, 0, 3, 3, picture.dc(), 0, 0, SRCCOPY);

    // White for 1 makes the AND keep a pixel, black for 0 makes it clear one. In the green channel
    // over 0x78, the key 0x08 gives 0x70, stays 0x70 and returns to 0x78. Yellow's 0xFF gives
    // 0x87, is cleared to 0 and ends as 0xFF. The two colours are set on whichever DC is passed
    // in.
    auto draw_transparent = [&](HDC target) {
        SetBkColor(target, RGB(255, 255, 255));
        SetTextColor(target, RGB(0, 0, 0));
        BitBlt(target, 1, 1, 3, 3, picture.dc(), 0, 0, SRCINVERT);
        BitBlt(target, 1, 1, 3, 3, mask.dc(), 0, 0, SRCAND);
        BitBlt(target, 1, 1, 3, 3, picture.dc(), 0, 0, SRCINVERT);
    };
    // The sprite is drawn at (1, 1), so its nine pixels fall on columns 1 to 3 and rows 1 to 3;
    // its corners show the green beneath.
    const PixelPicture expected({"ggggg", "ggygg", "gywyg", "ggbgg"}, legend);
    TestCanvas target(5, 4, RGB(0, 120, 0));
    draw_transparent(target.dc());
    EXPECT_TRUE(pixels_match(target.dc(), 0, 0, expected));

    // The same into a 24-bit top-down DIB section, as the slider composes.
    BITMAPINFO info{};
    // A row of five 24-bit pixels takes 15 bytes and is padded to 16, so drawing here must step by
    // the stride and not by the pixel bytes.
    info.bmiHeader = BITMAPINFOHEADER{40, 5, -4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC composition = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(composition, dib);
    BitBlt(composition, 0, 0, 5, 4, target.dc(), 0, 0, SRCCOPY);
    // The target still holds the finished sprite. Refilling it and copying again gives the
    // composition a plain green ground before the sprite is drawn there.
    target.fill(RGB(0, 120, 0));
    BitBlt(composition, 0, 0, 5, 4, target.dc(), 0, 0, SRCCOPY);
    draw_transparent(composition);
    EXPECT_TRUE(pixels_match(composition, 0, 0, expected));
    SelectObject(composition, old);
    DeleteDC(composition);
    DeleteObject(dib);
}

TEST(BitBltTest, SourcePixelsOutsideTheSourceBitmapLeaveTheTargetAlone)
{
    // A sprite cell reaching one pixel past the right and bottom of its sheet.
    TestCanvas sheet(3, 2, RGB(0, 0, 200));
    TestCanvas target(4, 4, RGB(255, 255, 255));
    // Source columns 1 to 3 and rows 0 to 2 are asked for, but the sheet ends after column 2 and
    // row 1, so only a 2 x 2 block arrives.
    ASSERT_TRUE(BitBlt(target.dc(), 0, 0, 3, 3, sheet.dc(), 1, 0, SRCCOPY));
    // Target (3, 3) would read source (-1, -1), which does not exist, and the pixels that do have
    // a source lie beyond the target. Nothing is drawn, yet the call succeeds.
    ASSERT_TRUE(BitBlt(target.dc(), 3, 3, 2, 2, sheet.dc(), -1, -1, SRCCOPY));
    EXPECT_TRUE(pixels_match(
        target.dc(), 0, 0,
        PixelPicture({"bb..", "bb..", "....", "...."}, {{'.', RGB(255, 255, 255)}, {'b', RGB(0, 0, 200)}})));
}

TEST(BitBltTest, OverlappingCopyWithinOneBitmap)
{
    TestCanvas canvas(4, 4);
    const PixelPicture::Legend legend{
        {'.', RGB(255, 255, 255)}, {'a', RGB(1, 0, 0)}, {'b', RGB(2, 0, 0)}, {'c', RGB(3, 0, 0)}};
    // Each row gets its own colour, so a row that was read after being overwritten can be told
    // from the right one.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            SetPixel(canvas.dc(), x, y, RGB(1 + y, 0, 0));
        }
    }
    // The copy moves down and right by one, so the source must be read as it was before the call.
    // Plain copying from the top would read the new row 1 for row 2 and leave "cbaa" where "cbbb"
    // is expected.
    ASSERT_TRUE(BitBlt(canvas.dc(), 1, 1, 3, 3, canvas.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0, PixelPicture({"aaa.", "baaa", "cbbb", ".ccc"}, legend)));
}

TEST(StretchBltTest, EachTargetPixelTakesTheSourcePixelUnderItsCentre)
{
    const PixelPicture::Legend legend{{'A', RGB(10, 0, 0)},
                                      {'B', RGB(20, 0, 0)},
                                      {'C', RGB(30, 0, 0)},
                                      {'D', RGB(40, 0, 0)},
                                      {'.', RGB(255, 255, 255)}};
    TestCanvas source(4, 1);
    for (int x = 0; x < 4; ++x) {
        SetPixel(source.dc(), x, 0, RGB(10 * (x + 1), 0, 0));
    }
    TestCanvas target(5, 4);
    // The centre of target pixel x maps to (x + 0.5) * 2 / 5, rounded down: 0.2, 0.6, 1.0, 1.4 and
    // 1.8 give A, A, B, B, B. A centre exactly on a boundary takes the right-hand pixel.
    ASSERT_TRUE(StretchBlt(target.dc(), 0, 0, 5, 1, source.dc(), 0, 0, 2, 1, SRCCOPY)); // 2 -> 5
    // The centres fall at 1.0 and 3.0, so B and D are taken and A and C are dropped; nothing is
    // averaged.
    ASSERT_TRUE(StretchBlt(target.dc(), 0, 1, 2, 1, source.dc(), 0, 0, 4, 1, SRCCOPY)); // 4 -> 2
    // The centres fall at 0.75 and 2.25, which picks A and C.
    ASSERT_TRUE(StretchBlt(target.dc(), 0, 2, 2, 1, source.dc(), 0, 0, 3, 1, SRCCOPY)); // 3 -> 2
    // Only source columns 2 and 3 exist. The scale still follows the full width of 4, and the last
    // two target pixels stay white.
    ASSERT_TRUE(StretchBlt(target.dc(), 0, 3, 4, 1, source.dc(), 2, 0, 4, 1, SRCCOPY)); // past the source's end
    EXPECT_TRUE(pixels_match(target.dc(), 0, 0, PixelPicture({"AABBB", "BD...", "AC...", "CD..."}, legend)));
}

TEST(StretchBltTest, DoublesAPictureAndItsMaskAlike)
{
    MonochromeCanvas mask(2, 1);
    SetPixel(mask.dc(), 1, 0, RGB(255, 255, 255));
    TestCanvas target(4, 2);
    SetTextColor(target.dc(), RGB(0, 0, 0));
    SetBkColor(target.dc(), RGB(255, 255, 255));
    // Scaling and the conversion from 1 bit happen in one call: each mask pixel becomes a 2 x 2
    // block, in the text colour for 0 and the background colour for 1.
    ASSERT_TRUE(StretchBlt(target.dc(), 0, 0, 4, 2, mask.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_TRUE(pixels_match(target.dc(), 0, 0,
                             PixelPicture({"##..", "##.."}, {{'.', RGB(255, 255, 255)}, {'#', RGB(0, 0, 0)}})));
    // A negative width is refused here; it does not mirror the picture.
    EXPECT_FALSE(StretchBlt(target.dc(), 0, 0, -4, 2, mask.dc(), 0, 0, 2, 1, SRCCOPY));
}

} // namespace
