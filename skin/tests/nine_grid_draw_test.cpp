/*
 * Draws bitmaps through draw_nine_grid and checks the result in two ways. For a table of cases the
 * canvas is read back and compared pixel by pixel with a model built on nine_grid_reference, so
 * both must agree on borders, tiling, stretching, masks and scale. The other tests count changed
 * pixels or recorded GDI calls. The functions that paint the source bitmaps also feed the model,
 * so a change to one of them moves both sides together.
 */
#include "skin/nine_grid_draw.h"

#include "image_test_support.h"
#include "nine_grid_reference.h"

#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"
#include "platform/testing/recording_dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using image_test_support::painted;
using image_test_support::pattern;
using platform::testing::read_pixels;
using platform::testing::RecordingDC;
using platform::testing::TestCanvas;

// As masks, black has no bits set and white has all 24, so an OR with black keeps the background
// and an OR with white prepares it to take the colour unchanged.
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);

// With none, no mask DC is passed at all; with white, a mask is passed that hides nothing. Both
// show the plain picture, but they ask for different drawing calls.
enum class Mask { none, white, checker, black_middle };

// The grid's corners are in pixels of the source bitmap, already multiplied by the scale; size is
// the destination in canvas pixels.
struct GridCase {
    const char* name;
    Point source_size;
    NineGrid grid;
    Point size;
    Mask mask;
    COLORREF background;
};

// At scale 2 every source pixel is a 2 x 2 block, as a scaled picture is.
COLORREF colour_at(const GridCase& c, int x, int y)
{
    // Each block having one colour is what lets the model treat a part of scale x scale source
    // pixels as a one-pixel fill: at scale 2, columns 2 and 3 both take column 1 of the pattern.
    const int s = c.grid.scale;
    return pattern(x / s, y / s);
}

COLORREF mask_at(const GridCase& c, int x, int y)
{
    const int s = c.grid.scale;
    switch (c.mask) {
    case Mask::none:
    case Mask::white: return white;
    case Mask::checker: return ((x / s + y / s) % 2 == 0) ? white : black;
    case Mask::black_middle: {
        // Half-open on both axes, like the grid itself: column b belongs to the middle, column c
        // already to the trailing border.
        const bool middle = x >= c.grid.b.x && x < c.grid.c.x && y >= c.grid.b.y && y < c.grid.c.y;
        return middle ? black : white;
    }
    }
    return white;
}

// What a destination pixel shows: masked copies OR the mask in and AND
// the colour; one-pixel fills skip a transparent (black) mask pixel.
COLORREF expected_at(const GridCase& c, int x, int y)
{
    // The result is a position in the whole bitmap, with corner a already added. It is negative
    // where the middle has no source: with b = c = 4 and d = 8 over 20 pixels, offsets 4 to 15
    // stay undrawn.
    const auto source = nine_grid_reference::source_of(x, y, c.size, c.grid);
    if (source.x < 0)
        return c.background;
    const COLORREF colour = colour_at(c, source.x, source.y);
    if (c.mask == Mask::none)
        return colour;
    const COLORREF mask = mask_at(c, source.x, source.y);
    // The two ways differ under a black mask: a fill leaves the background as it was, while a
    // masked copy leaves background AND colour. They agree there if the colour is white.
    if (source.one_pixel_fill)
        return mask == black ? c.background : colour;
    return (c.background | mask) & colour;
}

// The offset is not zero, so code that confuses canvas and destination coordinates is caught.
constexpr Point offset{3, 2};
// With the offset (3, 2) this leaves 3 columns on either side, 2 rows above and 3 below, where
// drawing outside the rectangle would show.
constexpr Point margin{6, 5};

// Draws the case at offset on a canvas with a margin around it; returns
// the first pixel that differs from the model, or "" when all match.
std::string draw_and_compare(const GridCase& c)
{
    auto colour = painted(c.source_size.x, c.source_size.y, [&](int x, int y) { return colour_at(c, x, y); });
    auto mask = painted(c.source_size.x, c.source_size.y, [&](int x, int y) { return mask_at(c, x, y); });
    const int width = c.size.x + margin.x;
    const int height = c.size.y + margin.y;
    TestCanvas target(width, height, c.background);
    // The mask bitmap is painted in every case, but is handed over just when the case asks for
    // one; a null mask DC selects the unmasked drawing.
    NineGridTarget where{target.dc(), colour->dc(), c.mask == Mask::none ? nullptr : mask->dc(), SRCCOPY};
    draw_nine_grid(where, offset, Point{offset.x + c.size.x, offset.y + c.size.y}, c.grid);

    const auto pixels = read_pixels(target.dc(), 0, 0, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= offset.x && x < offset.x + c.size.x && y >= offset.y && y < offset.y + c.size.y;
            // The margin is compared too, so a tile that is not cut at the right or bottom edge
            // fails the case.
            const COLORREF want = inside ? expected_at(c, x - offset.x, y - offset.y) : c.background;
            if (pixels[y][x] != want) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(pixels[y][x]) + ", expected " + std::to_string(want);
            }
        }
    }
    return "";
}

constexpr COLORREF plain = RGB(255, 255, 255);
// Over white, (background | mask) & colour equals the colour whatever the mask holds, so the
// masked cases need this background for the mask to matter.
constexpr COLORREF coloured = RGB(200, 120, 40);

NineGrid grid(Point a, Point b, Point c, Point d, bool stretch = false, int scale = 1)
{
    return NineGrid{a, b, c, d, stretch, scale};
}

// The model traces "border driven below zero" like this: borders 1 and 11 exceed the width 6 by 6,
// each gives up 3 and they become -2 and 8; the missing 2 are taken from the right one, which
// leaves 0 and 6. New cases must keep their corners in order and inside source_size, since other
// grids draw nothing.
const GridCase grid_cases[] = {
    // Edges tiled in 8-pixel steps with a cut last tile: 92 = 11 x 8 + 4.
    {"tiled", {16, 16}, grid({0, 0}, {4, 4}, {12, 12}, {16, 16}), {100, 20}, Mask::none, plain},
    {"stretched", {16, 16}, grid({0, 0}, {4, 4}, {12, 12}, {16, 16}, true), {100, 20}, Mask::none, plain},
    // d = 2 on each axis: 3 x 3 corners, no edge, no middle.
    {"shrunk evenly", {16, 16}, grid({0, 0}, {4, 4}, {12, 12}, {16, 16}), {6, 6}, Mask::none, plain},
    // d = 1: the right border gives up the odd pixel.
    {"shrunk by one", {16, 16}, grid({0, 0}, {4, 4}, {12, 12}, {16, 16}), {7, 9}, Mask::none, plain},
    // Borders 1 and 11 into 6: the right corner fills the whole width.
    {"border driven below zero", {12, 4}, grid({0, 0}, {1, 1}, {1, 3}, {12, 4}), {6, 5}, Mask::none, plain},
    {"source rectangle inside the bitmap",
     {20, 20},
     grid({2, 3}, {5, 6}, {9, 8}, {14, 12}),
     {23, 17},
     Mask::none,
     plain},
    {"source rectangle inside the bitmap, stretched",
     {20, 20},
     grid({2, 3}, {5, 6}, {9, 8}, {14, 12}, true),
     {23, 17},
     Mask::none,
     plain},
    {"no borders", {5, 3}, grid({0, 0}, {0, 0}, {5, 3}, {5, 3}), {12, 7}, Mask::none, plain},
    {"empty middle leaves edges and middle out",
     {8, 8},
     grid({0, 0}, {4, 4}, {4, 4}, {8, 8}),
     {20, 20},
     Mask::none,
     coloured},
    {"one-pixel middle and edges", {3, 3}, grid({0, 0}, {1, 1}, {2, 2}, {3, 3}), {10, 8}, Mask::none, plain},
    {"one-pixel parts under a white mask",
     {3, 3},
     grid({0, 0}, {1, 1}, {2, 2}, {3, 3}),
     {10, 8},
     Mask::white,
     coloured},
    {"one-pixel middle under a black mask",
     {3, 3},
     grid({0, 0}, {1, 1}, {2, 2}, {3, 3}),
     {10, 8},
     Mask::black_middle,
     coloured},
    {"one-pixel parts at scale 2",
     {6, 6},
     grid({0, 0}, {2, 2}, {4, 4}, {6, 6}, false, 2),
     {15, 11},
     Mask::black_middle,
     coloured},
    {"one-pixel parts at scale 2 under a checker mask",
     {6, 6},
     grid({0, 0}, {2, 2}, {4, 4}, {6, 6}, false, 2),
     {15, 11},
     Mask::checker,
     coloured},
    {"checker mask over a coloured background",
     {16, 16},
     grid({0, 0}, {4, 4}, {12, 12}, {16, 16}),
     {37, 29},
     Mask::checker,
     coloured},
    {"checker mask, stretched",
     {16, 16},
     grid({0, 0}, {4, 4}, {12, 12}, {16, 16}, true),
     {37, 29},
     Mask::checker,
     coloured},
};

TEST(NineGridTest, EveryPixelMatchesTheModel)
{
    for (const GridCase& c : grid_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draw_and_compare(c), "");
    }
}

// Each entry breaks one condition on an 8 x 8 bitmap: a <= b <= c <= d on both axes, all inside
// the bitmap, and a scale of at least 1. Equal corners are allowed, as the "no borders" case of
// the table shows.
TEST(NineGridTest, CornersThatDoNotCutTheBitmapDrawNothing)
{
    struct BadCase {
        const char* name;
        NineGrid grid;
    };
    const BadCase bad[] = {
        {"B left of A", grid({4, 0}, {2, 2}, {6, 6}, {8, 8})},
        {"C above B", grid({0, 0}, {2, 5}, {6, 4}, {8, 8})},
        {"D left of C", grid({0, 0}, {2, 2}, {6, 6}, {5, 8})},
        {"D beyond the bitmap", grid({0, 0}, {2, 2}, {6, 6}, {8, 9})},
        {"A above the bitmap", grid({0, -1}, {2, 2}, {6, 6}, {8, 8})},
        {"scale 0", grid({0, 0}, {2, 2}, {6, 6}, {8, 8}, false, 0)},
    };
    auto colour = painted(8, 8, pattern);
    for (const BadCase& c : bad) {
        SCOPED_TRACE(c.name);
        TestCanvas target(30, 30, coloured);
        draw_nine_grid(NineGridTarget{target.dc(), colour->dc(), nullptr, SRCCOPY}, {2, 2}, {28, 28}, c.grid);
        const auto pixels = read_pixels(target.dc(), 0, 0, 30, 30);
        // Counting over the whole canvas also catches a grid that is refused after some of its
        // parts were drawn.
        int changed = 0;
        for (const auto& row : pixels)
            changed +=
                static_cast<int>(std::count_if(row.begin(), row.end(), [](COLORREF p) { return p != coloured; }));
        EXPECT_EQ(changed, 0);
        EXPECT_FALSE(nine_grid_fits(c.grid, {8, 8}));
    }
    // The control: the unspoiled corners fit, so each refusal above comes from the changed value.
    EXPECT_TRUE(nine_grid_fits(grid({0, 0}, {2, 2}, {6, 6}, {8, 8}), {8, 8}));
}

TEST(NineGridTest, AnEmptyDestinationDrawsNothing)
{
    auto colour = painted(8, 8, pattern);
    RecordingDC target(20, 20);
    const NineGrid g = grid({0, 0}, {2, 2}, {6, 6}, {8, 8});
    // The first rectangle has width 0, the second ends left of its start and has width -3.
    // Recorded calls are checked rather than pixels, so even a call that would paint nothing
    // fails.
    draw_nine_grid(NineGridTarget{target.dc(), colour->dc(), nullptr, SRCCOPY}, {5, 5}, {5, 15}, g);
    draw_nine_grid(NineGridTarget{target.dc(), colour->dc(), nullptr, SRCCOPY}, {5, 5}, {2, 15}, g);
    EXPECT_TRUE(target.calls().empty());
}

// A one-pixel source becomes one solid fill or line, however large the
// destination, not a copy per pixel.
TEST(NineGridTest, OnePixelPartsAreSolidFillsAndLines)
{
    auto colour = painted(3, 3, pattern);
    auto mask = painted(3, 3, [](int x, int y) { return x == 1 && y == 1 ? black : white; });
    // Over 200 x 100 the borders stay 1 pixel wide and the middle becomes 198 x 98, so the five
    // parts besides the corners all grow from a single source pixel: two as lines, three as fills.
    const NineGrid g = grid({0, 0}, {1, 1}, {2, 2}, {3, 3});

    RecordingDC target(200, 100);
    draw_nine_grid(NineGridTarget{target.dc(), colour->dc(), nullptr, SRCCOPY}, {0, 0}, {200, 100}, g);
    EXPECT_EQ(target.named("BitBlt").size(), 4u); // the corners
    EXPECT_EQ(target.named("Polyline").size(), 2u);
    EXPECT_EQ(target.named("FillRect").size(), 3u);

    // The middle's mask pixel is black: its fill is left out.
    target.clear();
    draw_nine_grid(NineGridTarget{target.dc(), colour->dc(), mask->dc(), SRCCOPY}, {0, 0}, {200, 100}, g);
    EXPECT_EQ(target.named("BitBlt").size(), 8u); // mask and colour for each corner
    // The two fills that remain belong to edges, whose mask pixels are white.
    EXPECT_EQ(target.named("FillRect").size(), 2u);
}

} // namespace
