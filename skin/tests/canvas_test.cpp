/*
 * Checks clipping and drawing on a Canvas by painting into a real bitmap and reading the pixels
 * back, and checks the selector that puts a bitmap into a device context for the length of a
 * scope. The clip tests look at two things after each push or pop: the rectangle the canvas has
 * recorded, and the area that a fill of everything really paints. They differ where the recorded
 * rectangle reaches past the bitmap or is inverted.
 */
#include "skin/canvas.h"
#include "skin/hdc_selector.h"

#include "runtime/fatal_error.h"

#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::testing::PixelPicture;
using platform::testing::TestCanvas;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr Colour red{255, 0, 0, 0};
// The fourth byte is not zero, yet results are compared with plain RGB(0, 0, 255), so it must be
// dropped before the colour reaches GDI.
constexpr Colour blue_with_extra{0, 0, 255, 0x7f};

// The bounds of the pixels that are not white, read back from the bitmap:
// what a fill of everything leaves shows the clip in force.
RECT painted_bounds(HDC hdc, int width, int height)
{
    // Starts inside out, so the first painted pixel sets all four sides. If none is found, right
    // stays at or below left and the function answers with zeros.
    RECT bounds{width, height, 0, 0};
    const auto pixels = platform::testing::read_pixels(hdc, 0, 0, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[y][x] == white)
                continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            // Right and bottom are exclusive, as usual for a RECT: a single pixel at (3, 4) gives
            // (3, 4, 4, 5).
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    if (bounds.right <= bounds.left)
        return RECT{0, 0, 0, 0};
    return bounds;
}

std::string text_of(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

class CanvasTest : public testing::Test {
protected:
    static constexpr int width = 40;
    static constexpr int height = 30;

    // What filling the whole bitmap paints under the clip in force.
    std::string paint_everything()
    {
        // Without a clip the white reaches the whole bitmap. Under the clip in force, red from an
        // earlier call would survive outside it and be measured again.
        SelectClipRgn(target.dc(), nullptr);
        target.fill(white);
        // The region was taken off the context directly, so the canvas has to put its current clip
        // back before the fill, or the fill would paint everything.
        canvas.impl().apply_clip();
        canvas.fill_rect({0, 0}, {width, height}, red);
        return text_of(painted_bounds(target.dc(), width, height));
    }

    TestCanvas target{width, height};
    // Built from the context of target, which is therefore declared first. The size runs past the
    // 40 x 30 bitmap, so the recorded clip ends at (110, 70) while painting ends at (40, 30).
    Canvas canvas{std::make_unique<CanvasImpl>(target.dc(), Point{10, 20}, Point{100, 50})};
};

TEST_F(CanvasTest, TheFirstClipIsTheOriginAndSize)
{
    EXPECT_EQ(text_of(canvas.impl().clip()), "(10, 20, 110, 70)");
    EXPECT_EQ(paint_everything(), "(10, 20, 40, 30)");
}

TEST_F(CanvasTest, ClipsPushedAreCutToTheClipInForceAndPoppedBack)
{
    // Each push is made inside the previous one, all popped at the end.
    struct Case {
        Point position;
        Point size;
        const char* clip;
        const char* painted;
    };
    // A push keeps the larger left and top and the smaller right and bottom. The fourth one meets
    // (14, 24, 15, 25) with (30, 0, 35, 5) and records (30, 24, 15, 5), which is inside out and
    // stays so; the fifth, as large as the bitmap, cannot widen it again.
    const Case pushes[] = {
        {{12, 22}, {10, 5}, "(12, 22, 22, 27)", "(12, 22, 22, 27)"},  // inside: unchanged
        {{0, 0}, {15, 25}, "(12, 22, 15, 25)", "(12, 22, 15, 25)"},   // over the top-left edge: cut
        {{14, 24}, {50, 50}, "(14, 24, 15, 25)", "(14, 24, 15, 25)"}, // over the bottom-right edge: cut
        {{30, 0}, {5, 5}, "(30, 24, 15, 5)", "(0, 0, 0, 0)"},         // outside: nothing drawable
        {{0, 0}, {40, 30}, "(30, 24, 15, 5)", "(0, 0, 0, 0)"},        // nothing grows back
    };
    for (const Case& push : pushes) {
        canvas.push_clip(push.position, push.size);
        EXPECT_EQ(text_of(canvas.impl().clip()), push.clip);
        EXPECT_EQ(paint_everything(), push.painted);
    }
    // After the first pop the clip of the push before last is in force, hence size - 2. The index
    // is signed because the loop ends when it drops to -1.
    for (int i = static_cast<int>(std::size(pushes)) - 2; i >= 0; --i) {
        canvas.pop_clip();
        EXPECT_EQ(paint_everything(), pushes[i].painted) << "after the pop back to push " << i;
    }
    canvas.pop_clip();
    EXPECT_EQ(paint_everything(), "(10, 20, 40, 30)");
    // A pop too many keeps the first clip.
    canvas.pop_clip();
    EXPECT_EQ(text_of(canvas.impl().clip()), "(10, 20, 110, 70)");
    EXPECT_EQ(paint_everything(), "(10, 20, 40, 30)");
}

TEST(CanvasDrawing, FillsLinesAndPixelsInTheirColourWithoutTheFourthByte)
{
    TestCanvas target(8, 5);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{8, 5}));
    // The second point is a size: columns 1 to 2 and rows 1 to 3 are filled.
    canvas.fill_rect({1, 1}, {2, 3}, red);
    // The end point is not drawn, as with GDI's LineTo: 4 to 7 paints columns 4, 5 and 6.
    canvas.draw_line({4, 1}, {7, 1}, blue_with_extra);
    canvas.draw_line({4, 2}, {4, 4}, red);
    canvas.set_pixel({6, 3}, blue_with_extra);
    canvas.fill_rect({7, 4}, {0, 0}, red); // empty
    EXPECT_TRUE(
        platform::testing::pixels_match(target.dc(), 0, 0,
                                        PixelPicture({"........", //
                                                      ".rr.bbb.", //
                                                      ".rr.r...", //
                                                      ".rr.r.b.", //
                                                      "........"},
                                                     {{'.', white}, {'r', RGB(255, 0, 0)}, {'b', RGB(0, 0, 255)}})));
}

TEST(CanvasDrawing, ACanvasOverAPartOfTheBitmapDrawsOnlyThere)
{
    TestCanvas target(6, 4);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{2, 1}, Point{3, 2}));
    // Coordinates are those of the context and are not shifted by the canvas origin. The line
    // stays in row 1, and the clip leaves columns 2 to 4 of it.
    canvas.draw_line({0, 1}, {6, 1}, red);
    canvas.set_pixel({0, 0}, red);
    EXPECT_TRUE(platform::testing::pixels_match(target.dc(), 0, 0,
                                                PixelPicture({"......", //
                                                              "..rrr.", //
                                                              "......", //
                                                              "......"},
                                                             {{'.', white}, {'r', RGB(255, 0, 0)}})));
}

TEST(HDCSelectorTest, DrawsIntoTheBitmapAndGivesItBack)
{
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    ASSERT_NE(bitmap, nullptr);
    {
        HDCSelector selector(nullptr, bitmap);
        ASSERT_NE(selector.hdc(), nullptr);
        EXPECT_EQ(GetCurrentObject(selector.hdc(), OBJ_BITMAP), bitmap);
        SetPixel(selector.hdc(), 2, 1, RGB(1, 2, 3));
    }
    // Deselected again: another context can take it, and sees the drawing.
    {
        HDCSelector again(nullptr, bitmap);
        EXPECT_EQ(GetPixel(again.hdc(), 2, 1), RGB(1, 2, 3));
    }
    // DeleteObject fails for a bitmap still selected into a context, so success shows that the
    // second selector let go of it too.
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(HDCSelectorTest, ANullBitmapGivesANullContext)
{
    // Having no bitmap is allowed and only yields a null context, unlike a bitmap that GDI refuses
    // to select.
    HDCSelector selector(nullptr, nullptr);
    EXPECT_EQ(selector.hdc(), nullptr);
}

TEST(HDCSelectorDeathTest, ABitmapThatCannotBeSelectedIsFatal)
{
    // The style is a global flag of the test program, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    // A bitmap lives in one context at a time.
    TestCanvas holder(2, 2);
    // The bitmap is still held by the context of holder, so selecting it must end the process with
    // this exit code and message and not return an unusable selector.
    EXPECT_EXIT({ HDCSelector selector(nullptr, holder.bitmap()); }, testing::ExitedWithCode(fatal_error_exit_code),
                "Gluck: Failed to select bitmap into context @ HDCSelector::HDCSelector\n");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
