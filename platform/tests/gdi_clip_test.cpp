// Clip rectangles and regions, saved and restored, and DCs over a surface
// with an origin and a visible region (as windows on the screen have).
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::PixelPicture;
using platform::testing::TestCanvas;
using platform::testing::pixels_match;

const PixelPicture::Legend kLegend{{'.', RGB(255, 255, 255)}, {'o', RGB(200, 0, 0)}};

// The rectangle reaches past all sides of the surfaces used here, so the clip alone decides which
// pixels are painted.
void fill_all(HDC dc, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT everything{-100, -100, 100, 100};
    FillRect(dc, &everything, brush);
    DeleteObject(brush);
}

TEST(ClipTest, IntersectClipRectWithSaveAndRestore)
{
    TestCanvas canvas(6, 4);
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 4);
    int saved = SaveDC(canvas.dc());
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 1, 1, 4, 3), SIMPLEREGION);
    // Each call narrows the clip left by the one before: (1, 1, 4, 3) cut with (2, 0, 9, 9) leaves
    // (2, 1, 4, 3), which is 2 x 2 pixels because right and bottom are exclusive.
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 2, 0, 9, 9), SIMPLEREGION);
    GetClipBox(canvas.dc(), &box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 3);
    fill_all(canvas.dc(), RGB(200, 0, 0));
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0, PixelPicture({"......", "..oo..", "..oo..", "......"}, kLegend)));
    // Restoring brings back the wide clip of the saved state. The pixel at (5, 3) lies outside the
    // narrowed one and can be written only if that worked.
    RestoreDC(canvas.dc(), saved);
    fill_all(canvas.dc(), RGB(255, 255, 255));
    SetPixel(canvas.dc(), 5, 3, RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 5, 3), RGB(200, 0, 0));
    // An empty intersection leaves nothing drawable.
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 3, 3, 3, 4), NULLREGION);
    // GetPixel answers CLR_INVALID for a point outside the clip, which makes it a probe for what
    // can be drawn.
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), CLR_INVALID);
    // A null region removes the clip instead of emptying it, so the whole bitmap can be reached
    // again.
    EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), RGB(255, 255, 255));
    // So does an inverted one, as a clip stack pushing an empty overlap does.
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 4, 1, 2, 3), NULLREGION);
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 2), CLR_INVALID);
    SelectClipRgn(canvas.dc(), nullptr);
}

TEST(ClipTest, ComplexRegionClipsToEachOfItsRectangles)
{
    TestCanvas canvas(6, 3);
    HRGN left = CreateRectRgn(0, 0, 2, 3);
    HRGN right = CreateRectRgn(4, 1, 6, 2);
    // The first region is both the destination and an operand, so the result must not disturb the
    // input while it is being built. The two rectangles do not touch, hence a complex region.
    EXPECT_EQ(CombineRgn(left, left, right, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), left), COMPLEXREGION);
    DeleteObject(left); // the DC keeps its own copy
    DeleteObject(right);
    fill_all(canvas.dc(), RGB(200, 0, 0));
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0, PixelPicture({"oo....", "oo..oo", "oo...."}, kLegend)));
    // Taking out row 1 removes the right-hand rectangle completely and splits the left one. The
    // white fill then leaves the red of row 1 standing.
    ExcludeClipRect(canvas.dc(), 0, 1, 6, 2);
    fill_all(canvas.dc(), RGB(255, 255, 255));
    EXPECT_TRUE(pixels_match(canvas.dc(), 0, 0, PixelPicture({"......", "oo..oo", "......"}, kLegend)));
}

TEST(ClipTest, RegionOperations)
{
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    HRGN b = CreateRectRgn(2, 2, 6, 6);
    // CombineRgn writes into an existing region, so an empty one is created to receive the
    // results.
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    EXPECT_EQ(CombineRgn(result, a, b, RGN_AND), SIMPLEREGION);
    GetRgnBox(result, &box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 4);
    // Removing the overlap (2, 2) to (4, 4) leaves an L shape: (1, 3) is in its lower arm, (3, 3)
    // in the removed corner.
    EXPECT_EQ(CombineRgn(result, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(result, 1, 3));
    EXPECT_FALSE(PtInRegion(result, 3, 3));
    // Only points in exactly one of the squares remain: (5, 5) belongs to b alone, (2, 2) to both.
    EXPECT_EQ(CombineRgn(result, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(result, 5, 5));
    EXPECT_FALSE(PtInRegion(result, 2, 2));
    // The region moves in place, so the point that was at (5, 5) is now found at (15, 5).
    EXPECT_EQ(OffsetRgn(result, 10, 0), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(result, 15, 5));
    // A copy reads only the first operand, so the second may be null.
    EXPECT_EQ(CombineRgn(result, a, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(result, a, b, 99), ERROR);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(result);
}

// A window at (2, 1) on a 8 x 5 screen, with a child covering its client
// column 2: drawing lands in the window's visible part only, in the
// window's own coordinates.
TEST(ClipTest, SurfaceDcDrawsThroughItsOriginAndVisibleRegion)
{
    using platform::gdi::DeviceContext;
    using platform::gdi::RectangleSet;
    HBITMAP screen = CreateCompatibleBitmap(nullptr, 8, 5);
    // The visible region is given in screen coordinates, unlike the drawing calls that follow. The
    // window covers columns 2 to 6 and rows 1 to 3.
    RectangleSet visible(RECT{2, 1, 7, 4});
    // Screen column 4 is client column 4 - 2 = 2; cutting it out leaves two separate pieces.
    visible.subtract(RECT{4, 1, 5, 4});
    DeviceContext* window = DeviceContext::create_for_surface(screen, POINT{2, 1}, visible);
    HDC dc = window;
    fill_all(dc, RGB(200, 0, 0));
    RECT box{};
    // The box encloses both pieces and is given in client coordinates: 2 - 2 = 0 on the left, 7 -
    // 2 = 5 on the right and 4 - 1 = 3 at the bottom. The child's column lies within it, though it
    // cannot be drawn on.
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.bottom, 3);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), CLR_INVALID); // under the child

    // The window's DC goes first so that the screen bitmap can be selected into the memory DC and
    // read without any origin or clip. The bitmap outlives the DC and is deleted separately.
    DeviceContext::destroy(window);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, screen);
    ASSERT_NE(old, nullptr);
    // Here the dot stands for black, the colour of screen pixels that were never drawn on.
    const PixelPicture::Legend legend{{'.', RGB(0, 0, 0)}, {'o', RGB(200, 0, 0)}};
    EXPECT_TRUE(
        pixels_match(memory, 0, 0, PixelPicture({"........", "..oo.oo.", "..oo.oo.", "..oo.oo.", "........"}, legend)));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(screen);
}

TEST(ClipTest, BlitsAreClippedAtTheTarget)
{
    TestCanvas source(4, 4, RGB(200, 0, 0));
    TestCanvas target(4, 4);
    // The clip belongs to the target DC, so a blit asking for all 4 x 4 pixels reaches only
    // columns 1 and 2 of rows 1 and 2.
    IntersectClipRect(target.dc(), 1, 1, 3, 3);
    BitBlt(target.dc(), 0, 0, 4, 4, source.dc(), 0, 0, SRCCOPY);
    EXPECT_TRUE(pixels_match(target.dc(), 0, 0, PixelPicture({"....", ".oo.", ".oo.", "...."}, kLegend)));
}

} // namespace
