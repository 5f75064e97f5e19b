/*
 * Compares the 32-bit image and its blending arithmetic with expectations worked out separately: a
 * 64-bit lane formula, the function that painted the source, and a per-pixel nine-grid reference.
 * Images get their content from a device context wrapped in a Canvas, from direct writes through
 * row(), or from rendering, and are checked through row() or by drawing them to a second context
 * and reading that back. A pixel in row() has alpha in its top byte and red above green above
 * blue, whereas GDI hands out COLORREF values, so pixel_of() translates between the two.
 */
#include "skin/alpha_blend.h"
#include "skin/bitmap32.h"
#include "skin/blend.h"
#include "skin/canvas.h"
#include "skin/image_canvas.h"
#include "skin/nine_grid_draw.h"

#include "image_test_support.h"
#include "nine_grid_reference.h"

#include "runtime/tests/log_test_support.h"

#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace {

using image_test_support::painted;
using image_test_support::PaintedBitmap;
using image_test_support::pattern;
using platform::testing::read_pixels;
using platform::testing::TestCanvas;

// The pixel of a Bitmap32 for a COLORREF and an alpha.
std::uint32_t pixel_of(COLORREF colour, std::uint32_t alpha)
{
    // A COLORREF keeps red in its low byte and the image keeps it in bits 16 to 23, so the
    // channels are taken apart and packed again: RGB(1, 2, 3) with alpha 0xFF becomes 0xFF010203.
    return (alpha << 24) | pack_rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The first clip starts at the context's origin and spans size. Callers declare the owner of the
// context before the canvas, so that it is destroyed after it.
std::unique_ptr<Canvas> canvas_over(HDC dc, Point size)
{
    return std::make_unique<Canvas>(std::make_unique<CanvasImpl>(dc, Point{0, 0}, size));
}

// The lane formula in 64-bit arithmetic, one channel at a time.
std::uint32_t reference_lane(std::uint32_t d, std::uint32_t s, std::uint32_t a)
{
    // The signed 64-bit type lets s - d go below zero. For a up to 256 the sum equals s * a + d *
    // (256 - a) and so is not negative: d = 255, s = 0, a = 255 gives -65025 + 65280 = 255, which
    // shifts down to 0.
    const std::int64_t value = (static_cast<std::int64_t>(s) - d) * a + static_cast<std::int64_t>(d) * 256;
    return static_cast<std::uint32_t>(value >> 8) & 0xFF;
}

TEST(BlendTest, BothLanesFollowTheFormulaForEveryLevelAndAlpha)
{
    // Each low-lane combination, with a high lane that pulls the other way.
    int wrong = 0;
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t d = 0; d < 256; ++d) {
            for (std::uint32_t s = 0; s < 256; ++s) {
                const std::uint32_t dh = 255 - s;
                const std::uint32_t sh = 255 - d;
                // Both lanes travel in one word, at bits 0 to 7 and 16 to 23, so a borrow leaking
                // out of the low lane would spoil the high one. The expected value works out each
                // lane alone and joins them afterwards.
                const std::uint32_t got = blend_channels((dh << 16) | d, (sh << 16) | s, a);
                const std::uint32_t want = (reference_lane(dh, sh, a) << 16) | reference_lane(d, s, a);
                // Counted rather than asserted here, because the loops make 256 * 256 * 256, about
                // 16.8 million, comparisons.
                wrong += got != want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(BlendTest, AlphaZeroKeepsTheDestinationAndFullAlphaLosesAtMostOneLevel)
{
    for (std::uint32_t d : {0u, 1u, 128u, 255u}) {
        for (std::uint32_t s : {0u, 1u, 128u, 255u}) {
            EXPECT_EQ(blend_channels(d, s, 0), d);
            // With a = 255 the sum is 256 * s + (d - s), so the result is s when d >= s and s - 1
            // when d < s: d = 0 and s = 255 give 254.
            const std::uint32_t full = blend_channels(d, s, 255);
            EXPECT_LE(full, s);
            EXPECT_GE(full + 1, s);
        }
    }
    EXPECT_EQ(blend_pixel(0x10203040u, 0xF0E0D0C0u, 0), 0x10203040u);
    // Each channel, alpha included, is 255 * 128 / 256 = 127.5, cut to 0x7F.
    EXPECT_EQ(blend_pixel(0x00000000u, 0xFFFFFFFFu, 128), 0x7F7F7F7Fu);
}

TEST(Bitmap32Test, PowerOfTwoSizes)
{
    // With the flag unset the size passes through as it is. Otherwise each side is raised on its
    // own to a power of two: 64 already is one and stays, 65 goes to 128, and 0 becomes 1.
    struct Case {
        Point size;
        bool flag;
        Point want;
    } cases[] = {
        {{100, 20}, true, {128, 32}}, {{100, 20}, false, {100, 20}}, {{0, 1}, true, {1, 1}},
        {{64, 65}, true, {64, 128}},  {{2, 3}, true, {2, 4}},
    };
    for (const Case& c : cases) {
        const Point got = ceil_pow2_size(c.size, c.flag);
        EXPECT_EQ(got, c.want) << c.size.x << " x " << c.size.y << " flag " << c.flag;
    }
    EXPECT_EQ(pack_rgb(1, 2, 3), 0x010203u);
}

TEST(Bitmap32Test, CaptureCopiesTheCanvasWithFullAlpha)
{
    auto source = painted(10, 8, pattern);
    auto canvas = canvas_over(source->dc(), {10, 8});
    // The points are a position on the canvas and a size, so image pixel (0, 0) shows pattern(2,
    // 3) and the last one, (4, 3), shows pattern(6, 6).
    Bitmap32 image(*canvas, {2, 3}, {5, 4});
    ASSERT_TRUE(image.is_valid());
    EXPECT_EQ(image.size(), (Point{5, 4}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.row(y)[x], pixel_of(pattern(x + 2, y + 3), 0xFF)) << x << ", " << y;

    // And back again, somewhere else.
    TestCanvas target(12, 12, RGB(1, 2, 3));
    auto target_canvas = canvas_over(target.dc(), {12, 12});
    // The 5 x 4 image covers columns 6 to 10 and rows 7 to 10. The pixels read at (6, 6) and (11,
    // 11) lie just outside and must keep the target's own colour.
    image.draw(*target_canvas, {6, 7});
    const auto pixels = read_pixels(target.dc(), 0, 0, 12, 12);
    EXPECT_EQ(pixels[7][6], pattern(2, 3));
    EXPECT_EQ(pixels[10][10], pattern(6, 6));
    EXPECT_EQ(pixels[6][6], RGB(1, 2, 3));
    EXPECT_EQ(pixels[11][11], RGB(1, 2, 3));
}

class Bitmap32FailureTest : public LoggingTest {};

// An image too wide for any bitmap: logged, and nothing is written
// through the bits it does not have.
TEST_F(Bitmap32FailureTest, AnImageThatCannotBeMadeIsLoggedEmptyAndHarmless)
{
    // Switched on before the failing construction, so that its message reaches the log text
    // compared at the end.
    set_log_switch(1);
    auto source = painted(4, 4, pattern);
    auto canvas = canvas_over(source->dc(), {4, 4});
    {
        // The size reads back as (0, 0), not as the one asked for, and each call after it must be
        // a no-op, even set_alpha at a position outside the image.
        Bitmap32 image(*canvas, {0, 0}, {40000, 2});
        EXPECT_FALSE(image.is_valid());
        EXPECT_EQ(image.size(), (Point{0, 0}));
        image.fill(Colour{1, 2, 3, 4});
        image.set_alpha({10, 10}, 0xFF);
        image.draw(*canvas, {0, 0});
    }
    // Sides of 0 or less make an empty image without a DIB, and no log.
    for (Point size : {Point{0, 5}, Point{5, -1}}) {
        Bitmap32 image(*canvas, {0, 0}, size);
        EXPECT_FALSE(image.is_valid());
        image.draw(*canvas, {0, 0});
    }
    EXPECT_EQ(read_pixels(source->dc(), 0, 0, 1, 1)[0][0], pattern(0, 0));
    // The whole text is compared, so a line logged for the zero or negative sizes would fail here
    // too.
    EXPECT_EQ(log_file_text(), u"ERROR: Bitmap32::create_dib() Failed to create a DIB section of 40000 x 2\n");
}

// GDI drawing into the image, fills and lines included, keeps the alpha
// that was written directly.
TEST(Bitmap32Test, DrawingThroughItsCanvasKeepsTheAlpha)
{
    Bitmap32 image({6, 4});
    image.fill(Colour{10, 20, 30, 0x40});
    // The fourth member of the colour lands in the alpha byte: 10, 20, 30 and 0x40 read
    // 0x400A141E.
    EXPECT_EQ(image.row(3)[5], 0x400A141Eu);
    {
        Canvas canvas(image.make_canvas());
        // The colours drawn in this block have a fourth byte of 0. If it were written to the
        // image, the 0x40 expected below would be lost.
        canvas.fill_rect({1, 1}, {2, 2}, Colour{255, 0, 0, 0});
        canvas.draw_line({0, 3}, {6, 3}, Colour{0, 255, 0, 0});
        canvas.set_pixel({5, 0}, Colour{0, 0, 255, 0});
    }
    EXPECT_EQ(image.row(1)[1], 0x40FF0000u);
    EXPECT_EQ(image.row(2)[2], 0x40FF0000u);
    EXPECT_EQ(image.row(3)[0], 0x4000FF00u);
    EXPECT_EQ(image.row(0)[5], 0x400000FFu);
    EXPECT_EQ(image.row(0)[0], 0x400A141Eu);
}

TEST(Bitmap32Test, ImageCanvasClipsToTheImage)
{
    Bitmap32 image({4, 4});
    {
        Canvas canvas(image.make_canvas());
        EXPECT_EQ(canvas.impl().clip().right, 4);
        canvas.fill_rect({-10, -10}, {100, 100}, Colour{9, 9, 9, 0});
    }
    // Nothing has set an alpha in this image, so the top byte must still be 0 while the colour
    // bytes are 9.
    EXPECT_EQ(image.row(3)[3], 0x00090909u);
    // The image is free again for other drawing once its canvas is gone.
    TestCanvas target(4, 4);
    auto target_canvas = canvas_over(target.dc(), {4, 4});
    image.draw(*target_canvas, {0, 0});
    EXPECT_EQ(read_pixels(target.dc(), 0, 0, 1, 1)[0][0], RGB(9, 9, 9));
}

// size is the area rendered, and power_of_two decides whether the bitmap around it is larger: 37 x
// 21 then sits in 64 x 32, and 10 x 7 in 16 x 8.
struct RenderCase {
    const char* name;
    Point source_size;
    NineGrid grid;
    Point size;
    bool power_of_two;
    bool with_mask;
};

// Steps of 50 and 30 give neighbouring pixels different levels, so an alpha taken from the pixel
// next to the right one shows up. (4, 4) gives 320 % 256 = 64.
std::uint32_t alpha_level(int x, int y) { return static_cast<std::uint32_t>((x * 50 + y * 30) % 256); }

TEST(Bitmap32Test, RenderedNineGridsCarryTheMaskAsAlpha)
{
    const RenderCase cases[] = {
        {"tiled with an alpha map", {16, 16}, {{0, 0}, {4, 4}, {12, 12}, {16, 16}, false, 1}, {37, 21}, false, true},
        {"stretched with an alpha map", {16, 16}, {{0, 0}, {4, 4}, {12, 12}, {16, 16}, true, 1}, {37, 21}, true, true},
        {"one-pixel parts with an alpha map", {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, false, 1}, {10, 7}, true, true},
        {"without a mask", {16, 16}, {{0, 0}, {4, 4}, {12, 12}, {16, 16}, false, 1}, {37, 21}, true, false},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PaintedBitmap colour(c.source_size.x, c.source_size.y, pattern);
        // The level goes into all three channels, so the expected alpha is the same whichever of
        // them is read.
        const PaintedBitmap mask(c.source_size.x, c.source_size.y, [](int x, int y) {
            const auto level = static_cast<int>(alpha_level(x, y));
            return RGB(level, level, level);
        });
        Bitmap32 image(ceil_pow2_size(c.size, c.power_of_two));
        image.fill(Colour{7, 7, 7, 7}); // left over from earlier use
        image.render_nine_grid(colour.get(), c.with_mask ? mask.get() : nullptr, c.grid, c.size);
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Beyond the rendered size the whole pixel must be 0, so rendering has to clear
                // the old 7s there as well: for 37 x 21 in 64 x 32, columns 37 to 63 and rows 21
                // to 31.
                std::uint32_t want = 0;
                if (x < c.size.x && y < c.size.y) {
                    const auto source = nine_grid_reference::source_of(x, y, c.size, c.grid);
                    want = pixel_of(pattern(source.x, source.y), c.with_mask ? alpha_level(source.x, source.y) : 0xFF);
                }
                // The counter moves only on a mismatch, since && skips it otherwise, and only the
                // first mismatch prints its details.
                if (image.row(y)[x] != want && wrong++ == 0)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << image.row(y)[x]
                                  << ", expected " << want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Bitmap32Test, BlendingOverKeepsOrReplacesByAlpha)
{
    Bitmap32 background({3, 1});
    Bitmap32 foreground({3, 1});
    background.fill(Colour{100, 150, 200, 0xFF});
    foreground.row(0)[0] = 0x00FFFFFFu;                 // alpha 0
    foreground.row(0)[1] = 0xFF204060u;                 // alpha 255
    foreground.row(0)[2] = pixel_of(RGB(0, 0, 0), 128); // half
    blend_over(background, foreground);
    EXPECT_EQ(background.row(0)[0], pixel_of(RGB(100, 150, 200), 0xFF));
    // Full alpha: the foreground, less at most one level per channel.
    for (int shift : {0, 8, 16}) {
        const int got = static_cast<int>((background.row(0)[1] >> shift) & 0xFF);
        const int want = static_cast<int>((0x204060u >> shift) & 0xFF);
        EXPECT_TRUE(got == want || got == want - 1) << got << " for " << want;
    }
    // Black at alpha 128 halves the background: (0 - 100) * 128 + 100 * 256 = 12800, and 12800 /
    // 256 = 50. The mask leaves the resulting alpha out of the comparison.
    EXPECT_EQ(background.row(0)[2] & 0xFFFFFF, pack_rgb(50, 75, 100));
}

} // namespace
