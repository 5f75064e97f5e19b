/*
 * Draws small bitmaps onto a memory canvas and compares the result with pictures written as rows
 * of letters, so that a wrong pixel can be seen in the text. Loading with a key colour gives a
 * bitmap the mask that DrawTransparent and DrawCell use, while DrawKeyed takes a key with each
 * call and also works on a bitmap that was just attached. The canvas keeps what was drawn, so
 * tests that draw several times fill it again between the checks. Tests that install another
 * resource table must put the previous one back, since later loads look there.
 */
#include "app/masked_bitmap.h"

#include "app/tests/bitmap_files.h"
#include "platform/base/errors.h"
#include "platform/framework/resources.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using drawtools_test::MakeBitmap;
using drawtools_test::ReadBitmap;
using drawtools_test::ReadBitmapFile;
using platform::testing::PixelPicture;
using platform::testing::TestCanvas;
using platform::testing::pixels_match;

constexpr COLORREF kKey = RGB(8, 8, 8);
// Differs from the key and from the picture colours, so an undrawn pixel cannot be taken for a
// drawn one.
constexpr COLORREF kBack = RGB(255, 255, 0);

// Sources and expected results share these letters. A dot means that the canvas shows through.
const PixelPicture::Legend kLegend = {
    {'k', kKey},           {'n', RGB(8, 8, 9)}, // next to the key, but not it
    {'r', RGB(255, 0, 0)}, {'g', RGB(0, 255, 0)}, {'b', RGB(0, 0, 255)}, {'.', kBack},
};

// 4 x 3, key in the corners.
const PixelPicture kSprite({"krgk", "rbnr", "kgrk"}, kLegend);

class MaskedBitmapTest : public ::testing::Test {
protected:
    // Larger than the 4 by 3 sprite, so drawing outside the intended area becomes visible.
    TestCanvas canvas{6, 5, kBack};
};

TEST_F(MaskedBitmapTest, TransparentDrawKeepsTheTargetWhereThePictureHasTheKeyOnly)
{
    CMaskedBitmap sprite;
    // The near-key pixel 'n' must come out as an ordinary colour, which proves that the key is
    // matched exactly and not approximately.
    ASSERT_TRUE(sprite.LoadFromBitmap(MakeBitmap(kSprite), canvas.dc(), kKey));
    EXPECT_EQ(4, sprite.GetCachedWidth());
    EXPECT_EQ(3, sprite.GetCachedHeight());
    EXPECT_EQ(4, sprite.GetWidth());

    // GDI uses the text and background colours when it converts between monochrome and colour
    // bitmaps, so a masked blit has to set them. Unusual values here show whether the caller's own
    // are put back.
    SetTextColor(canvas.dc(), RGB(1, 2, 3));
    SetBkColor(canvas.dc(), RGB(4, 5, 6));
    sprite.DrawTransparent(canvas.dc(), 1, 1);
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0,
                             PixelPicture(
                                 {
                                     "......",
                                     "..rg..",
                                     ".rbnr.",
                                     "..gr..",
                                     "......",
                                 },
                                 kLegend)));
    EXPECT_EQ(RGB(1, 2, 3), GetTextColor(canvas.dc()));
    EXPECT_EQ(RGB(4, 5, 6), GetBkColor(canvas.dc()));

    // Partly off the target: what falls outside is simply lost.
    canvas.fill(kBack);
    // The sprite's top row falls above the canvas and its last column past the right edge. Of the
    // row "rbnr" only "rbn" is left, in the top row of the canvas.
    sprite.DrawTransparent(canvas.dc(), 3, -1);
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0,
                             PixelPicture(
                                 {
                                     "...rbn",
                                     "....gr",
                                     "......",
                                     "......",
                                     "......",
                                 },
                                 kLegend)));
}

TEST_F(MaskedBitmapTest, AllKeyDrawsNothingAndNoKeyDrawsAPlainCopy)
{
    struct Case {
        PixelPicture picture;
        PixelPicture expected;
    };
    const Case cases[] = {
        {PixelPicture({"kk", "kk"}, kLegend),
         PixelPicture({"......", "......", "......", "......", "......"}, kLegend)},
        {PixelPicture({"rg", "bn"}, kLegend),
         PixelPicture({"......", "......", "..rg..", "..bn..", "......"}, kLegend)},
    };
    for (const Case& c : cases) {
        canvas.fill(kBack);
        CMaskedBitmap picture;
        // A null device context is accepted when loading from a bitmap; the first test passes a
        // real one.
        ASSERT_TRUE(picture.LoadFromBitmap(MakeBitmap(c.picture), nullptr, kKey));
        picture.DrawTransparent(canvas.dc(), 2, 2);
        EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0, c.expected));
    }
}

TEST_F(MaskedBitmapTest, CellOfTheStarSheetCopiesExactlyItsSquareAndLeavesTheBlitColours)
{
    HBITMAP sheetBitmap = ReadBitmapFile("1100_star_sprites.bmp");
    ASSERT_NE(nullptr, sheetBitmap);
    // The pixels are copied out before the bitmap goes to the object under test, so the expected
    // values do not depend on its drawing code.
    auto sheet = ReadBitmap(sheetBitmap);
    CMaskedBitmap sprites;
    ASSERT_TRUE(sprites.LoadFromBitmap(sheetBitmap, nullptr, kKey));

    const COLORREF navy = RGB(0, 0, 64);
    TestCanvas sky(40, 40, navy);
    // Draws at (7, 9) the 21-pixel square whose corner in the sheet is (21, 42). That is the
    // second column and third row of a grid of 21-pixel cells.
    sprites.DrawCell(sky.dc(), 7, 9, 21, 42, 21);
    auto drawn = platform::testing::read_pixels(sky.dc(), 0, 0, 40, 40);
    int shown = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            COLORREF expected = navy;
            if (x >= 7 && x < 28 && y >= 9 && y < 30) {
                // Maps a canvas pixel back to the sheet: canvas (7, 9) reads column 21 of row 42,
                // and canvas (27, 29) reads column 41 of row 62.
                COLORREF source = sheet[static_cast<std::size_t>(y - 9 + 42)][static_cast<std::size_t>(x - 7 + 21)];
                expected = source == kKey ? navy : source;
                shown += source == kKey ? 0 : 1;
            }
            // Stops at the first wrong pixel, which avoids up to 1600 failure messages for a
            // single shift.
            ASSERT_EQ(expected, drawn[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) << x << ", " << y;
        }
    }
    // Guards against an empty proof: if the cell held nothing but the key colour, a draw that did
    // nothing would pass too.
    EXPECT_GT(shown, 0);
    // Black on white is expected to remain here, whereas DrawTransparent restores the caller's
    // colours. Code that writes text after DrawCell must set its own colours.
    EXPECT_EQ(RGB(255, 255, 255), GetBkColor(sky.dc()));
    EXPECT_EQ(RGB(0, 0, 0), GetTextColor(sky.dc()));
}

TEST_F(MaskedBitmapTest, CellPastTheSheetEdgeLeavesTheTargetThere)
{
    // The last column's cells reach one pixel past the 105-pixel sheet.
    CMaskedBitmap sheet;
    ASSERT_TRUE(sheet.LoadFromBitmap(MakeBitmap(PixelPicture({"rgb", "grb"}, kLegend)), nullptr, kKey));
    // The cell is 3 by 3 from column 1, but the sheet is 3 by 2. Columns 1 and 2 of both rows are
    // drawn, and the missing column and row leave the canvas as it was.
    sheet.DrawCell(canvas.dc(), 0, 0, 1, 0, 3);
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0,
                             PixelPicture(
                                 {
                                     "gb....",
                                     "rb....",
                                     "......",
                                     "......",
                                     "......",
                                 },
                                 kLegend)));
}

TEST_F(MaskedBitmapTest, KeyedDrawMakesItsOwnMaskWhetherLoadedOrOnlyAttached)
{
    // The right and bottom edges are exclusive, as usual for a RECT, so this is 3 wide and 2 high.
    const RECT source{1, 0, 4, 2};
    CMaskedBitmap attached;
    // Attached without a key, so this object has no mask from loading to fall back on.
    attached.Attach(MakeBitmap(kSprite));
    CMaskedBitmap loaded;
    ASSERT_TRUE(loaded.LoadFromBitmap(MakeBitmap(kSprite), nullptr, kKey));

    // Source columns 1-3 of rows 0-1: "rgk" / "bnr"; red is see-through.
    const PixelPicture expected(
        {
            "......",
            ".gk...",
            "bn....",
            "......",
            "......",
        },
        kLegend);
    for (CMaskedBitmap* picture : {&attached, &loaded}) {
        canvas.fill(kBack);
        SetBkColor(canvas.dc(), RGB(4, 5, 6));
        // Keyed in red, the load key has no say: 'k' is drawn like any other colour, and "rgk"
        // appears as ".gk".
        picture->DrawKeyed(canvas.dc(), 0, 1, RGB(255, 0, 0), &source);
        EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0, expected));
        EXPECT_EQ(RGB(4, 5, 6), GetBkColor(canvas.dc()));
    }

    // The mask made at load is untouched.
    canvas.fill(kBack);
    // Red is drawn again and the corners are see-through, so the red key of the call before did
    // not replace the mask made with kKey.
    loaded.DrawTransparent(canvas.dc(), 0, 0);
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0,
                             PixelPicture(
                                 {
                                     ".rg...",
                                     "rbnr..",
                                     ".gr...",
                                     "......",
                                     "......",
                                 },
                                 kLegend)));
}

TEST_F(MaskedBitmapTest, PlainDrawsAndOverlaysCopyWholePicturesOrTheirSourcePart)
{
    CMaskedBitmap base;
    base.Attach(MakeBitmap(PixelPicture({"bbb", "bbb"}, kLegend)));
    CMaskedBitmap top;
    ASSERT_TRUE(top.LoadFromBitmap(MakeBitmap(kSprite), nullptr, kKey));

    // A plain draw ignores the mask made at load, so the key-coloured corners are copied as well.
    top.Draw(canvas.dc(), 2, 2);
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0,
                             PixelPicture(
                                 {
                                     "......",
                                     "......",
                                     "..krgk",
                                     "..rbnr",
                                     "..kgrk",
                                 },
                                 kLegend)));

    canvas.fill(kBack);
    const RECT part{1, 1, 3, 3}; // "bn" / "gr"
    // The 2 by 2 part lands on the top left corner of the 3 by 2 base, and the base shows in the
    // column that the part does not reach.
    base.DrawWithOverlay(canvas.dc(), 1, 0, &top, &part);
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0,
                             PixelPicture(
                                 {
                                     ".bnb..",
                                     ".grb..",
                                     "......",
                                     "......",
                                     "......",
                                 },
                                 kLegend)));

    canvas.fill(kBack);
    // Keyed in blue, the all-blue base vanishes and the sprite's corner
    // "kr" / "rb" shows as "kr" / "r".
    const RECT corner{0, 0, 2, 2};
    // The key applies to the combined picture, not just to the base. That is why the blue pixel in
    // the sprite's own corner disappears too.
    base.DrawKeyedWithOverlay(canvas.dc(), 0, 0, &top, RGB(0, 0, 255), &corner);
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0,
                             PixelPicture(
                                 {
                                     "kr....",
                                     "r.....",
                                     "......",
                                     "......",
                                     "......",
                                 },
                                 kLegend)));
}

TEST_F(MaskedBitmapTest, EmptyOrFailedObjectsDrawNothing)
{
    CMaskedBitmap never;
    EXPECT_EQ(0, never.GetWidth());
    EXPECT_EQ(0, never.GetCachedWidth());

    CMaskedBitmap missing;
    // An empty table makes the lookup fail. The checks until it is replaced are EXPECTs, which do
    // not leave the test early, so the previous table is put back even after a failure.
    auto previous = platform::framework::install_resources(std::make_shared<platform::framework::ResourceTable>());
    EXPECT_FALSE(missing.Load(1102, canvas.dc(), kKey));
    // Read straight after the failed load, because later system calls may change the last error.
    EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
    platform::framework::install_resources(previous);
    CMaskedBitmap null;
    EXPECT_FALSE(null.LoadFromBitmap(nullptr, canvas.dc(), kKey));

    // Covers three ways of having no picture: never loaded, resource not found, and a null bitmap.
    // One comparison at the end is enough, since any draw would leave a trace on the untouched
    // canvas.
    for (CMaskedBitmap* empty : {&never, &missing, &null}) {
        const RECT source{0, 0, 2, 2};
        empty->Draw(canvas.dc(), 0, 0, &source);
        empty->DrawKeyed(canvas.dc(), 0, 0, kKey, nullptr);
        empty->DrawTransparent(canvas.dc(), 0, 0);
        empty->DrawCell(canvas.dc(), 0, 0, 0, 0, 2);
        empty->DrawWithOverlay(canvas.dc(), 0, 0, nullptr, nullptr);
    }
    EXPECT_TRUE(
        pixels_match(canvas.dc(), 0, 0, PixelPicture({"......", "......", "......", "......", "......"}, kLegend)));
}

TEST_F(MaskedBitmapTest, LoadsTheProgramsBitmapResourceById)
{
    CMaskedBitmap sprites;
    ASSERT_TRUE(sprites.Load(1100, nullptr, kKey));
    // 105 by 168 makes 5 columns and 8 rows of the 21-pixel cells used in the cell test.
    EXPECT_EQ(105, sprites.GetCachedWidth());
    EXPECT_EQ(168, sprites.GetCachedHeight());

    // An installed table takes the place of the program's own.
    auto table = std::make_shared<platform::framework::ResourceTable>();
    table->bitmaps[1102] = drawtools_test::ReadBitmapBytes("1102_target.bmp");
    auto previous = platform::framework::install_resources(table);

    CMaskedBitmap target;
    // An EXPECT and not an ASSERT, so that a failure still reaches the line that puts the previous
    // table back.
    EXPECT_TRUE(target.Load(1102, nullptr, kKey));
    EXPECT_EQ(20, target.GetCachedWidth());
    EXPECT_EQ(20, target.GetHeight());
    TestCanvas sky(20, 20, RGB(0, 0, 0));
    target.DrawTransparent(sky.dc(), 0, 0);
    // Transparent in the middle, so the target itself stays in sight.
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(sky.dc(), 10, 10));
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(sky.dc(), 0, 0));

    platform::framework::install_resources(previous);
}

TEST_F(MaskedBitmapTest, LoadingAgainReplacesThePictureAndItsMask)
{
    CMaskedBitmap picture;
    ASSERT_TRUE(picture.LoadFromBitmap(MakeBitmap(kSprite), nullptr, kKey));
    // The second picture has another size and a green key. Its 'g' is left out and its 'r' drawn;
    // with the old key still in force the green pixel would show.
    ASSERT_TRUE(picture.LoadFromBitmap(MakeBitmap(PixelPicture({"gr"}, kLegend)), nullptr, RGB(0, 255, 0)));
    EXPECT_EQ(2, picture.GetCachedWidth());
    EXPECT_EQ(1, picture.GetCachedHeight());
    picture.DrawTransparent(canvas.dc(), 0, 0);
    EXPECT_TRUE(
        pixels_match(canvas.dc(), 0, 0, PixelPicture({".r....", "......", "......", "......", "......"}, kLegend)));
}

} // namespace
