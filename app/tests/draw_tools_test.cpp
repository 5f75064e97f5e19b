/*
 * Checks the drawing tools by asking GDI what their handles really hold: buffer sizes and pixels,
 * then the attributes of pens, brush and fonts. The handles are usable only after Create, so both
 * tests of CDrawTools stop if it fails. The blit helpers need no tools object; they are run on a
 * small recording canvas, which yields both the BitBlt arguments they produced and the resulting
 * pixels.
 */
#include "app/draw_tools.h"

#include "platform/testing/pixel_picture.h"
#include "platform/testing/recording_dc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::testing::RecordingDC;
using platform::testing::read_pixels;

TEST(DrawToolsTest, BothBuffersAreBlack240By270AndTheScratchDCHoldsNoBitmapOfItsOwn)
{
    CDrawTools tools;
    EXPECT_EQ(nullptr, tools.skyDC);
    ASSERT_TRUE(tools.Create(nullptr));
    for (HDC buffer : {tools.skyDC, tools.overlayDC}) {
        ASSERT_NE(nullptr, buffer);
        BITMAP info{};
        // The size is read from the bitmap selected into the DC, which shows that it is in place
        // for drawing and not merely created.
        ASSERT_NE(0, GetObject(GetCurrentObject(buffer, OBJ_BITMAP), sizeof(info), &info));
        EXPECT_EQ(240, info.bmWidth);
        EXPECT_EQ(270, info.bmHeight);
        for (const auto& row : read_pixels(buffer, 0, 0, 240, 270)) {
            for (COLORREF pixel : row) {
                // ASSERT stops at the first wrong pixel; a buffer has 64,800 of them, and each
                // would otherwise report its own failure.
                ASSERT_EQ(RGB(0, 0, 0), pixel);
            }
        }
    }
    EXPECT_EQ(tools.skyBitmap, GetCurrentObject(tools.skyDC, OBJ_BITMAP));
    EXPECT_EQ(tools.overlayBitmap, GetCurrentObject(tools.overlayDC, OBJ_BITMAP));
    ASSERT_NE(nullptr, tools.scratchDC);
    BITMAP scratch{};
    GetObject(GetCurrentObject(tools.scratchDC, OBJ_BITMAP), sizeof(scratch), &scratch);
    // A new memory DC holds GDI's default bitmap of one by one pixel, so a width of 1 shows that
    // nothing was selected into it.
    EXPECT_EQ(1, scratch.bmWidth);
}

TEST(DrawToolsTest, ColoursPensBrushAndFontsAreTheViewsSet)
{
    CDrawTools tools;
    ASSERT_TRUE(tools.Create(nullptr));

    // The position in this table is the index in tools.colours, so the order matters and repeated
    // colours must stay. It needs at least kColourCount entries, since that count bounds the loop.
    const COLORREF colours[] = {RGB(0, 0, 0),       RGB(200, 200, 200), RGB(200, 0, 0),     RGB(100, 200, 100),
                                RGB(255, 255, 255), RGB(255, 255, 255), RGB(100, 200, 100), RGB(229, 238, 253),
                                RGB(79, 50, 204),   RGB(8, 8, 8)};
    for (int i = 0; i < CDrawTools::kColourCount; ++i) {
        EXPECT_EQ(colours[i], tools.colours[i]) << "colour " << i;
    }

    struct PenCase {
        HPEN pen;
        COLORREF colour;
    };
    const PenCase pens[] = {{tools.penGrey, RGB(200, 200, 200)},  {tools.penRed, RGB(200, 0, 0)},
                            {tools.penGreen, RGB(100, 200, 100)}, {tools.penBlack, RGB(0, 0, 0)},
                            {tools.penViolet, RGB(79, 50, 204)},  {tools.penBlue, RGB(40, 20, 255)},
                            {tools.penYellow, RGB(255, 255, 0)},  {tools.penLightBlue, RGB(150, 200, 255)},
                            {tools.penWhite, RGB(255, 255, 255)}};
    for (const PenCase& c : pens) {
        LOGPEN pen{};
        ASSERT_NE(0, GetObject(c.pen, sizeof(pen), &pen));
        EXPECT_EQ(static_cast<UINT>(PS_SOLID), pen.lopnStyle);
        // LOGPEN keeps the width in a POINT of which only x is used.
        EXPECT_EQ(1, pen.lopnWidth.x);
        EXPECT_EQ(c.colour, pen.lopnColor);
    }

    LOGBRUSH brush{};
    ASSERT_NE(0, GetObject(tools.brushPale, sizeof(brush), &brush));
    EXPECT_EQ(static_cast<UINT>(BS_SOLID), brush.lbStyle);
    EXPECT_EQ(RGB(229, 238, 253), brush.lbColor);

    struct FontCase {
        HFONT font;
        std::u16string face;
        LONG height;
        LONG weight;
        LONG escapement;
        BYTE italic;
    };
    // Escapement is in tenths of a degree, so 900 makes the vertical font's text run upwards. A
    // positive height asks for the cell height, where a negative one would ask for the character
    // height.
    const FontCase fonts[] = {
        {tools.fontSmall, u"Arial", 12, 400, 0, 0},   {tools.fontLarge, u"Arial", 22, 700, 0, 0},
        {tools.fontTahoma, u"Tahoma", 14, 400, 0, 0}, {tools.fontTahomaBold, u"Tahoma", 14, 700, 0, 0},
        {tools.fontSmall2, u"Arial", 12, 400, 0, 0},  {tools.fontVertical, u"Arial", 11, 400, 900, 0},
        {tools.fontTitle, u"Times", 16, 700, 0, 1},
    };
    for (const FontCase& c : fonts) {
        LOGFONTW font{};
        ASSERT_NE(0, GetObject(c.font, sizeof(font), &font));
        EXPECT_EQ(c.face, std::u16string(font.lfFaceName));
        EXPECT_EQ(c.height, font.lfHeight);
        EXPECT_EQ(0, font.lfWidth);
        EXPECT_EQ(c.weight, font.lfWeight);
        EXPECT_EQ(c.escapement, font.lfEscapement);
        EXPECT_EQ(c.italic, font.lfItalic);
        EXPECT_EQ(ANSI_CHARSET, font.lfCharSet);
        EXPECT_EQ(32, font.lfPitchAndFamily);
    }
    // Equal attributes, yet two separate GDI objects.
    EXPECT_NE(tools.fontSmall, tools.fontSmall2);
}

TEST(DrawToolsTest, BlitsFillTheRectangleFromTheSourcePosition)
{
    RecordingDC dest(8, 6);
    platform::testing::TestCanvas source(8, 6, RGB(0, 0, 255));
    // Right and bottom are exclusive, so the width is 7 - 2 = 5 and the height 4 - 1 = 3, the
    // sizes expected in each recorded call.
    const RECT rect{2, 1, 7, 4};
    const POINT from{3, 2};
    // The white ground lets the final black blit show its edges. The record is cleared afterwards
    // so that this PatBlt is not in it.
    PatBlt(dest.dc(), 0, 0, 8, 6, WHITENESS);
    dest.clear();

    EXPECT_TRUE(BlitToRect(dest.dc(), &rect, source.dc(), 1, 0, SRCCOPY));
    EXPECT_TRUE(BlitToRectFromPoint(dest.dc(), &rect, source.dc(), &from, SRCCOPY));
    // BLACKNESS reads no source, which is why a null source DC is allowed here.
    EXPECT_TRUE(BlitToRect(dest.dc(), &rect, nullptr, 0, 0, BLACKNESS));
    // The last number is the raster operation in decimal: 13369376 is SRCCOPY and 66 is BLACKNESS.
    EXPECT_EQ((std::vector<std::string>{"BitBlt(2, 1, 5, 3, 1, 0, 13369376)", "BitBlt(2, 1, 5, 3, 3, 2, 13369376)",
                                        "BitBlt(2, 1, 5, 3, 0, 0, 66)"}),
              dest.named("BitBlt"));

    // Rows come first, so [1][2] is the rectangle's first pixel and [3][6] its last, while [4][6]
    // lies just below it and must have stayed white.
    auto pixels = read_pixels(dest.dc(), 0, 0, 8, 6);
    EXPECT_EQ(RGB(0, 0, 0), pixels[1][2]);
    EXPECT_EQ(RGB(0, 0, 0), pixels[3][6]);
    EXPECT_NE(RGB(0, 0, 0), pixels[0][0]);
    EXPECT_NE(RGB(0, 0, 0), pixels[4][6]);
}

} // namespace
