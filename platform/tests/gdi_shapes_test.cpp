// Shapes, lines and pixels, pixel-exact at small sizes.
#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::testing::PixelPicture;
using platform::testing::TestCanvas;
using platform::testing::pixels_match;

// Draws shapes on a small canvas and compares the result with pictures written as rows of
// characters, which the legend turns into colours. ShapeTest selects a black pen and a red brush
// before each of its tests and restores the previous objects afterwards, so a test may leave
// another pen selected. The last test works without the fixture and reads the memory of a 32-bit
// section directly.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);

const PixelPicture::Legend kLegend{{'.', kWhite}, {'#', kBlack}, {'o', kRed}};

// A canvas with a black 1-pixel pen and a red brush selected.
class ShapeTest : public ::testing::Test {
protected:
    ShapeTest() : canvas_(10, 10), pen_(CreatePen(PS_SOLID, 1, kBlack)), brush_(CreateSolidBrush(kRed))
    {
        // SelectObject returns the object it displaces, which the destructor needs in order to
        // free pen_ and brush_.
        old_pen_ = SelectObject(canvas_.dc(), pen_);
        old_brush_ = SelectObject(canvas_.dc(), brush_);
    }
    ~ShapeTest() override
    {
        // The DC has to let go of the pen and brush before they are deleted. canvas_ is still
        // alive here, because members are destroyed after this body has run.
        SelectObject(canvas_.dc(), old_pen_);
        SelectObject(canvas_.dc(), old_brush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }
    HDC dc() const { return canvas_.dc(); }

    TestCanvas canvas_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ old_pen_;
    HGDIOBJ old_brush_;
};

TEST_F(ShapeTest, FillRectAndFrameRectExcludeRightAndBottomEdges)
{
    // Covers columns 1 to 3 and rows 1 to 2, so 3 x 2 pixels.
    RECT fill{1, 1, 4, 3};
    ASSERT_TRUE(FillRect(dc(), &fill, brush_));
    HBRUSH black = CreateSolidBrush(kBlack);
    // The frame is one pixel thick and painted with the brush passed in, not with the selected
    // pen. It spans columns 5 to 8 and rows 0 to 3, leaving a 2 x 2 hole.
    RECT frame{5, 0, 9, 4};
    ASSERT_TRUE(FrameRect(dc(), &frame, black));
    DeleteObject(black);
    EXPECT_TRUE(pixels_match(
        dc(), 0, 0, PixelPicture({".....####.", ".ooo.#..#.", ".ooo.#..#.", ".....####.", ".........."}, kLegend)));
}

TEST_F(ShapeTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    ASSERT_TRUE(Rectangle(dc(), 1, 1, 5, 4));
    // With a pen the next rectangle would span columns 6 to 8 and rows 1 to 3; without one it
    // fills columns 6 to 7 and rows 1 to 2.
    SelectObject(dc(), GetStockObject(NULL_PEN));
    // Without a pen the filled area loses its right column and bottom row.
    ASSERT_TRUE(Rectangle(dc(), 6, 1, 9, 4));
    EXPECT_TRUE(pixels_match(
        dc(), 0, 0, PixelPicture({"..........", ".####.oo..", ".#oo#.oo..", ".####.....", ".........."}, kLegend)));
}

TEST_F(ShapeTest, EllipsesOfTheStarDiscSizes)
{
    // The star discs: radius r over (x - r, y - r, x + r + 1, y + r + 1).
    ASSERT_TRUE(Ellipse(dc(), 0, 0, 7, 7));
    // Radius 3 around (3, 3) gives a box 7 pixels wide, an odd size with a true centre pixel.
    EXPECT_TRUE(pixels_match(
        dc(), 0, 0,
        PixelPicture({"..###..", ".#ooo#.", "#ooooo#", "#ooooo#", "#ooooo#", ".#ooo#.", "..###.."}, kLegend)));
    canvas_.fill(kWhite);
    ASSERT_TRUE(Ellipse(dc(), 1, 1, 6, 6));
    // This box is 4 pixels wide, an even size, so around (8, 8) it covers columns 6 to 9 and has
    // no centre pixel.
    ASSERT_TRUE(Ellipse(dc(), 6, 6, 10, 10)); // a body of radius 2: (x - 2, y - 2, x + 2, y + 2)
    EXPECT_TRUE(pixels_match(dc(), 0, 0,
                             PixelPicture({"..........", "..###.....", ".#ooo#....", ".#ooo#....", ".#ooo#....",
                                           "..###.....", ".......##.", "......#oo#", "......#oo#", ".......##."},
                                          kLegend)));
}

TEST_F(ShapeTest, EllipseWithoutPenIsOnePixelSmaller)
{
    SelectObject(dc(), GetStockObject(NULL_PEN));
    // The 6 x 6 box fills 5 x 5 pixels, columns and rows 0 to 4, the same loss a rectangle shows
    // without a pen.
    ASSERT_TRUE(Ellipse(dc(), 0, 0, 6, 6));
    EXPECT_TRUE(
        pixels_match(dc(), 0, 0, PixelPicture({".ooo..", "ooooo.", "ooooo.", "ooooo.", ".ooo..", "......"}, kLegend)));
}

TEST_F(ShapeTest, RoundRectCutsItsCorners)
{
    // A corner ellipse of 4 x 4 takes away just one pixel at each corner of this box.
    ASSERT_TRUE(RoundRect(dc(), 0, 0, 8, 6, 4, 4));
    EXPECT_TRUE(pixels_match(
        dc(), 0, 0, PixelPicture({".######.", "#oooooo#", "#oooooo#", "#oooooo#", "#oooooo#", ".######."}, kLegend)));
    // The info popup's 10 x 10 corners.
    canvas_.fill(kWhite);
    // The corner ellipse is as large as the box itself, so the result is a full circle 10 pixels
    // across.
    ASSERT_TRUE(RoundRect(dc(), 0, 0, 10, 10, 10, 10));
    EXPECT_TRUE(pixels_match(dc(), 0, 0,
                             PixelPicture({"...####...", ".##oooo##.", ".#oooooo#.", "#oooooooo#", "#oooooooo#",
                                           "#oooooooo#", "#oooooooo#", ".#oooooo#.", ".##oooo##.", "...####..."},
                                          kLegend)));
}

TEST_F(ShapeTest, PolygonFillsCentresInsideAndOutlinesEveryEdge)
{
    // The long edge lies on x + y = 8. The fill takes the pixels with x and y from 1 up and x + y
    // below 8: row 1 gets columns 1 to 6, row 6 gets column 1 alone.
    POINT triangle[] = {{1, 1}, {7, 1}, {1, 7}};
    SelectObject(dc(), GetStockObject(NULL_PEN));
    ASSERT_TRUE(Polygon(dc(), triangle, 3));
    EXPECT_TRUE(pixels_match(
        dc(), 0, 0,
        PixelPicture({"........", ".oooooo.", ".ooooo..", ".oooo...", ".ooo....", ".oo.....", ".o......", "........"},
                     kLegend)));
    SelectObject(dc(), pen_);
    // The pen adds row 1, column 1 and the diagonal x + y = 8. The corners (7, 1) and (1, 7) are
    // drawn too, since the end of one edge is the start of the next in a closed outline.
    ASSERT_TRUE(Polygon(dc(), triangle, 3));
    EXPECT_TRUE(pixels_match(
        dc(), 0, 0,
        PixelPicture({"........", ".#######", ".#oooo#.", ".#ooo#..", ".#oo#...", ".#o#....", ".##.....", ".#......"},
                     kLegend)));
}

TEST_F(ShapeTest, LinesNeverDrawTheirEndPoint)
{
    MoveToEx(dc(), 0, 0, nullptr);
    // The line passes y = 0.5 at x = 1 and y = 1.5 at x = 3. Both go to the smaller y, which gives
    // (0, 0), (1, 0), (2, 1) and (3, 1).
    ASSERT_TRUE(LineTo(dc(), 4, 2)); // ties round towards the start
    POINT position{};
    // The current position moves to the end point although that pixel stays undrawn, so a
    // following LineTo would begin there.
    GetCurrentPositionEx(dc(), &position);
    EXPECT_EQ(position.x, 4);
    EXPECT_EQ(position.y, 2);
    // The corner (3, 6) is drawn as the start of the second segment; the last point, (3, 3), is
    // left out.
    POINT corner[] = {{0, 6}, {3, 6}, {3, 3}};
    ASSERT_TRUE(Polyline(dc(), corner, 3));
    MoveToEx(dc(), 9, 0, nullptr);
    LineTo(dc(), 9, 0); // no length: nothing
    MoveToEx(dc(), 9, 5, nullptr);
    LineTo(dc(), 6, 2); // backwards along a diagonal
    EXPECT_TRUE(pixels_match(dc(), 0, 0,
                             PixelPicture({"##........", "..##......", "..........", ".......#..", "...#....#.",
                                           "...#.....#", "####......", ".........."},
                                          kLegend)));
}

// Lines between projected points far outside the buffer: only the part
// within the bitmap is worked out, with the pixels the whole line has.
TEST_F(ShapeTest, FarReachingLinesAndShapesDrawTheirVisiblePartAtOnce)
{
    MoveToEx(dc(), 0, 0, nullptr);
    // The slope is one half, as in the short line to (4, 2), so the same steps must continue up to
    // the edge: x = 9 gives 4.5, which goes to row 4.
    ASSERT_TRUE(LineTo(dc(), 2000000000, 1000000000));
    // The horizontal distance is 4000000000, more than a signed 32-bit integer can hold.
    MoveToEx(dc(), -2000000000, 6, nullptr);
    ASSERT_TRUE(LineTo(dc(), 2000000000, 6));
    // The long edge falls at almost 45 degrees, so the visible rows 7, 8 and 9 start at columns 5,
    // 6 and 7.
    POINT wedge[] = {{5, 7}, {2000000000, 7}, {2000000000, 2000000008}};
    SelectObject(dc(), GetStockObject(NULL_PEN));
    ASSERT_TRUE(Polygon(dc(), wedge, 3));
    EXPECT_TRUE(pixels_match(dc(), 0, 0,
                             PixelPicture({"##........", "..##......", "....##....", "......##..", "........##",
                                           "..........", "##########", ".....ooooo", "......oooo", ".......ooo"},
                                          kLegend)));
    // A huge ellipse shows its near edge; boxes beyond the platform's
    // coordinate range are refused.
    canvas_.fill(kWhite);
    SelectObject(dc(), pen_);
    // The top of the ellipse is at (0, 5). With half-axes of 1000000 the curve drops far less than
    // a pixel by column 4, so the outline is still in row 5 there, with the fill right below.
    ASSERT_TRUE(Ellipse(dc(), -1000000, 5, 1000000, 2000005));
    EXPECT_EQ(GetPixel(dc(), 4, 5), kBlack);
    EXPECT_EQ(GetPixel(dc(), 4, 6), kRed);
    EXPECT_EQ(GetPixel(dc(), 4, 4), kWhite);
    // The right edge is 268435456. LineTo accepted larger values above, so this refusal concerns
    // boxes.
    EXPECT_FALSE(Rectangle(dc(), 0, 0, 1 << 28, 10));
    TestCanvas source(4, 4, kRed);
    // 8 + 0x7FFFFFFF does not fit in an int, so the size has to be clipped without adding it to
    // the origin first. Pixel (9, 9) then takes source pixel (1, 1).
    EXPECT_TRUE(BitBlt(dc(), 8, 8, 0x7FFFFFFF, 0x7FFFFFFF, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(dc(), 9, 9), kRed);
}

TEST_F(ShapeTest, PenWidthZeroDrawsAsWidthOne)
{
    HPEN thin = CreatePen(PS_SOLID, 0, kBlack);
    SelectObject(dc(), thin);
    MoveToEx(dc(), 0, 1, nullptr);
    LineTo(dc(), 5, 1);
    // Selecting pen_ also releases thin, so that it can be deleted below.
    SelectObject(dc(), pen_);
    MoveToEx(dc(), 0, 3, nullptr);
    LineTo(dc(), 5, 3);
    DeleteObject(thin);
    EXPECT_TRUE(pixels_match(dc(), 0, 0, PixelPicture({"......", "#####.", "......", "#####.", "......"}, kLegend)));
}

TEST_F(ShapeTest, SetPixelAndGetPixel)
{
    EXPECT_EQ(SetPixel(dc(), 2, 3, kRed), kRed);
    EXPECT_EQ(GetPixel(dc(), 2, 3), kRed);
    EXPECT_EQ(GetPixel(dc(), 3, 3), kWhite);
    // Columns run from 0 to 9, so 10 is the first one outside; the calls below try the left side,
    // the row under the canvas and a null DC.
    EXPECT_EQ(GetPixel(dc(), 10, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc(), -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc(), 0, 10, kRed), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST(ShapeFourthByte, DrawingLeavesTheFourthByteOfEachPixelAlone)
{
    BITMAPINFO info{};
    // The negative height makes the section top-down, and 32-bit rows need no padding. Pixel (x,
    // y) is therefore pixels[y * 4 + x], and (3, 1) is pixels[7].
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < 8; ++i) {
        pixels[i] = 0xAB000000u | 0x123456;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    // As a COLORREF this is 0x030201, with red lowest. The section keeps blue lowest, so the same
    // colour reads 0x010203 in memory, below the untouched 0xAB.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    RECT rect{0, 0, 2, 1};
    FillRect(dc, &rect, brush);
    // No pen was selected, so the new DC's default black one draws (0, 1) and (1, 1), which are
    // pixels[4] and pixels[5].
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 2, 1);
    SetPixel(dc, 3, 1, RGB(9, 9, 9));
    EXPECT_EQ(pixels[0], 0xAB010203u); // blue lowest, then green, red
    EXPECT_EQ(pixels[1], 0xAB010203u);
    EXPECT_EQ(pixels[2], 0xAB123456u);
    EXPECT_EQ(pixels[4], 0xAB000000u); // the black pen
    EXPECT_EQ(pixels[7], 0xAB090909u);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(brush);
    DeleteObject(dib);
}

} // namespace
