/*
 * Draws pictures loaded from an archive onto a canvas of known colour and checks the pixels, from
 * the file names through loading to masking, alpha blending and clipping. Most of the checks take
 * the grid from the loaded picture and let nine_grid_reference say which source pixel belongs at
 * each place. The last test renders a picture into a Bitmap32 instead and checks its size, its
 * alpha and its margin.
 */
#include "skin/bitmap32.h"
#include "skin/canvas.h"
#include "skin/picture.h"
#include "skin/picture_rep.h"

#include "image_test_support.h"
#include "nine_grid_reference.h"
#include "picture_test_support.h"

#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using image_test_support::pattern;
using platform::testing::read_pixels;
using platform::testing::TestCanvas;

const String archive = u"\\skin\\pics.zip";
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
// Three different levels, none of them 0 or 255, so swapped channels or a lost background show up
// in the blending.
constexpr COLORREF background = RGB(200, 120, 40);

// A 6 x 6 picture with borders of 2, drawn tiled.
Picture bordered(const String& name)
{
    // The middle is 2 pixels wide and high, small enough to repeat several times in the 15 x 11
    // drawing.
    Picture picture(archive, name, false);
    picture.set_b({2, 2});
    picture.set_c({4, 4});
    return picture;
}

// The pixels are indexed by row first, then by column.
struct Drawn {
    std::unique_ptr<TestCanvas> target;
    std::vector<std::vector<COLORREF>> pixels;
};

// The picture drawn at (3, 2) with size (15, 11) on a 24 x 16 canvas whose
// clip leaves out the columns from 16 on.
Drawn draw_on_background(const Picture& picture)
{
    Drawn drawn;
    drawn.target = std::make_unique<TestCanvas>(24, 16, background);
    // The drawing would reach column 17; the clip cuts its last two columns, 16 and 17, which must
    // keep the background.
    Canvas canvas(std::make_unique<CanvasImpl>(drawn.target->dc(), Point{0, 0}, Point{16, 16}));
    picture.draw(canvas, {3, 2}, {15, 11});
    drawn.pixels = read_pixels(drawn.target->dc(), 0, 0, 24, 16);
    return drawn;
}

// The right bound 16 comes from the clip, the lower bound 13 from the drawing itself: 2 + 11.
bool in_drawing(int x, int y) { return x >= 3 && x < 16 && y >= 2 && y < 13; }

// Where the mask is black the colour image is white, as masks are drawn.
COLORREF masked_colour(int x, int y) { return (x + y) % 3 == 0 ? white : pattern(x, y); }
// Both functions must test the same pixels. A masked copy leaves background AND colour under
// black, which is the background just because the colour there is white.
COLORREF mask_of(int x, int y) { return (x + y) % 3 == 0 ? black : white; }

TEST(PictureDrawTest, AMaskShowsTheBackgroundWhereItIsBlack)
{
    PictureFolder folder;
    folder.archive({{"m.bmp", bmp_image(6, 6, masked_colour)}, {"m_1.bmp", bmp_image(6, 6, mask_of)}});
    const Picture picture = bordered(u"m");
    ASSERT_TRUE(picture.is_ok());
    const Drawn drawn = draw_on_background(picture);
    // Taken after loading, so the expectation rests on the corners the picture really holds.
    const NineGrid grid = nine_grid_of(picture);
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            COLORREF want = background;
            if (in_drawing(x, y)) {
                // Canvas column 15 is offset 12, which lies 10 pixels into the middle; 10 % 2 = 0,
                // so it shows source column 2.
                const auto source = nine_grid_reference::source_of(x - 3, y - 2, {15, 11}, grid);
                want = mask_of(source.x, source.y) == black ? background : masked_colour(source.x, source.y);
            }
            wrong += drawn.pixels[y][x] != want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

int level(COLORREF colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

TEST(PictureDrawTest, AnAlphaMapBlendsOverTheBackground)
{
    // Alpha 0 on the left column, 255 on the right one, 128 between.
    auto alpha_at = [](int x, int) { return x == 0 ? 0 : x == 5 ? 255 : 128; };
    PictureFolder folder;
    folder.archive({{"a.bmp", bmp_image(6, 6, pattern)}, {"a_8.bmp", bmp_image(6, 6, [&](int x, int y) {
                                                              const int a = alpha_at(x, y);
                                                              return RGB(a, a, a);
                                                          })}});
    const Picture picture = bordered(u"a");
    ASSERT_TRUE(picture.is_ok());
    // Without this check a map loaded as a plain mask would surface later as many wrong pixels
    // with no hint of the cause.
    ASSERT_TRUE(picture.rep()->alpha());
    const Drawn drawn = draw_on_background(picture);
    const NineGrid grid = nine_grid_of(picture);
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            if (!in_drawing(x, y)) {
                wrong += drawn.pixels[y][x] != background;
                continue;
            }
            const auto source = nine_grid_reference::source_of(x - 3, y - 2, {15, 11}, grid);
            const int a = alpha_at(source.x, source.y);
            const COLORREF colour = pattern(source.x, source.y);
            for (int shift : {0, 8, 16}) {
                // The weights add up to 256, so the shift replaces a division. For red level 255
                // at alpha 255 over 200: (255 * 255 + 200 * 1) >> 8 = 254, one short of the
                // source.
                const int want = (level(colour, shift) * a + level(background, shift) * (256 - a)) >> 8;
                wrong += level(drawn.pixels[y][x], shift) != want;
            }
            // Alpha 0 gives the background weight 256, so it must come back exactly.
            if (a == 0)
                wrong += drawn.pixels[y][x] != background;
            // At alpha 255 the background still has weight 1 of 256, hence the tolerance of one
            // level.
            if (a == 255)
                for (int shift : {0, 8, 16})
                    wrong += std::abs(level(drawn.pixels[y][x], shift) - level(colour, shift)) > 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PictureDrawTest, NothingIsDrawnWithoutABitmapOrArea)
{
    PictureFolder folder;
    folder.archive({{"p.bmp", bmp_image(6, 6, pattern)}});
    const Picture missing(archive, u"nowhere", false);
    EXPECT_FALSE(missing.is_ok());
    const Picture empty;
    const Picture present(archive, u"p", false);
    TestCanvas target(10, 10, background);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{10, 10}));
    missing.draw(canvas, {0, 0}, {10, 10});
    empty.draw(canvas, {0, 0}, {10, 10});
    // A width of zero and a negative height, each with a picture that did load.
    present.draw(canvas, {2, 2}, {0, 5});
    present.draw(canvas, {2, 2}, {5, -1});
    for (const auto& row : read_pixels(target.dc(), 0, 0, 10, 10))
        for (COLORREF pixel : row)
            ASSERT_EQ(pixel, background);
    // The same picture and canvas do draw once the size is positive, so the untouched pixels above
    // are not due to a canvas that ignores drawing.
    present.draw(canvas, {2, 2}, {6, 6});
    EXPECT_EQ(read_pixels(target.dc(), 2, 2, 1, 1)[0][0], pattern(0, 0));
}

TEST(PictureDrawTest, ARenderedPictureTakesPowersOfTwoWithAnEmptyMargin)
{
    PictureFolder folder;
    folder.archive({{"p.bmp", bmp_image(6, 5, pattern)}});
    const Picture picture(archive, u"p", false);
    const Bitmap32 image(picture, true);
    // 6 x 5 grows to the next power of two on each axis, 8 x 8.
    ASSERT_EQ(image.size(), (Point{8, 8}));
    EXPECT_EQ(image.row(4)[5],
              0xFF000000u | pack_rgb(GetRValue(pattern(5, 4)), GetGValue(pattern(5, 4)), GetBValue(pattern(5, 4))));
    // Column 6 and row 5 are the first ones outside the picture. They must be 0 including the
    // alpha byte, while picture pixels carry alpha 0xFF.
    EXPECT_EQ(image.row(4)[6], 0u);
    EXPECT_EQ(image.row(5)[0], 0u);
    // With the flag off the requested size stays, though neither 12 nor 3 is a power of two.
    const Bitmap32 exact(picture, {12, 3}, false);
    EXPECT_EQ(exact.size(), (Point{12, 3}));
}

} // namespace
