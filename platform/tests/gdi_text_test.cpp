// Fonts and text: the faces found for the device's names, cell and em
// heights, DrawText's measured rectangle, alignment, clipping, prefixes
// and vertical text.
#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::testing::TestCanvas;
using platform::testing::read_pixels;

// Checks which font file answers for a face name, then measures and draws text on small canvases
// and inspects the pixels. The drawing tests mostly compare two results with each other, such as a
// measured rectangle with a text extent or an aligned line with an unaligned one, so no glyph
// shape is spelled out here. TextTest owns the canvas and one font: use_font has to come before
// measuring or drawing, measure asks DrawText for the size without drawing, and ink_box finds what
// was really painted.
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// The height is passed on with its sign: positive asks for a cell height, negative for an em
// height. Escapement counts tenths of a degree, so 900 is a quarter turn. The caller owns the font
// and must deselect it before deleting it.
HFONT make_font(int height, int weight, const char16_t* face, int escapement = 0, bool italic = false,
                bool underline = false)
{
    return CreateFont(height, 0, escapement, 0, weight, italic, underline, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, face);
}

// The smallest rectangle holding every pixel that is not paper.
RECT ink_box(HDC dc, int width, int height)
{
    auto pixels = read_pixels(dc, 0, 0, width, height);
    // The box starts inside out, so the first inked pixel sets all four sides. Right and bottom
    // are exclusive: a lone pixel at (3, 4) gives {3, 4, 4, 5}. A blank area keeps {width, height,
    // 0, 0}, so a right side of 0 means that nothing was drawn.
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[y][x] != kPaper) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    }
    return box;
}

// A canvas with a font selected, black text on white.
class TextTest : public ::testing::Test {
protected:
    // Call this once per test. A second call would lose the handle of the first font, and old_
    // would no longer hold the canvas's own font. Tests that need another font select and restore
    // it themselves.
    void use_font(HFONT font)
    {
        font_ = font;
        old_ = SelectObject(canvas_.dc(), font_);
        SetTextColor(canvas_.dc(), kInk);
        SetBkMode(canvas_.dc(), TRANSPARENT);
    }
    ~TextTest() override
    {
        // A test that never called use_font has nothing to restore or delete.
        if (font_ != nullptr) {
            SelectObject(canvas_.dc(), old_);
            DeleteObject(font_);
        }
    }
    HDC dc() const { return canvas_.dc(); }
    RECT measure(const char16_t* text, UINT flags = 0)
    {
        // The rectangle starts at the origin, so the right and bottom returned are the width and
        // height. Its 1 x 1 size is too small for text, so a larger result has to come from
        // DT_CALCRECT.
        RECT rect{0, 0, 1, 1};
        // A length of -1 means the text ends at its null character. The return value is kept so
        // that tests can compare it with the rectangle's bottom.
        last_height_ = DrawText(dc(), text, -1, &rect, flags | DT_CALCRECT);
        return rect;
    }

    TestCanvas canvas_{120, 60, kPaper};
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int last_height_ = 0;
};

TEST(FontEngineTest, DeviceFacesMapToTheirSubstitutes)
{
    struct Case {
        const char16_t* face;
        int weight;
        bool italic;
        const char* file;
    };
    // The upper-case TAHOMA row shows that case does not matter, and Times and Times New Roman
    // both lead to the Liberation Serif family. Weight and italic pick the file within a family.
    // Wingdings gets the general DejaVuSans.ttf.
    const Case cases[] = {
        {u"Tahoma", FW_NORMAL, false, "tahoma.ttf"},
        {u"TAHOMA", FW_BOLD, false, "tahomabd.ttf"},
        {u"Arial", FW_NORMAL, false, "LiberationSans-Regular.ttf"},
        {u"Arial", FW_BOLD, false, "LiberationSans-Bold.ttf"},
        {u"Times", FW_BOLD, true, "LiberationSerif-BoldItalic.ttf"},
        {u"Times New Roman", FW_NORMAL, false, "LiberationSerif-Regular.ttf"},
        {u"Wingdings", FW_NORMAL, false, "DejaVuSans.ttf"},
        {u"", FW_NORMAL, false, "DejaVuSans.ttf"},
    };
    for (const Case& c : cases) {
        LOGFONTW logical{};
        logical.lfHeight = 12;
        logical.lfWeight = c.weight;
        logical.lfItalic = c.italic;
        std::u16string face(c.face);
        // The structure was zeroed, so the name is terminated although the copy brings no null
        // character along.
        std::copy(face.begin(), face.end(), logical.lfFaceName);
        platform::gdi::SizedFace* sized = platform::gdi::find_sized_face(logical);
        ASSERT_NE(sized, nullptr) << c.file;
        const std::string& file = sized->file();
        // Compares the name after the last slash, so the font folder may differ between machines.
        // Without a slash, rfind returns npos, and npos + 1 wraps to 0, which keeps the whole
        // string.
        EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file);
    }
}

TEST(FontEngineTest, AGlyphTheFaceLacksComesFromAFallbackFaceOfTheSameSize)
{
    LOGFONTW tahoma{};
    // Both requests share this em height, because bitmaps of different sizes could not be equal.
    tahoma.lfHeight = -13;
    std::u16string name(u"Tahoma");
    std::copy(name.begin(), name.end(), tahoma.lfFaceName);
    LOGFONTW dejaVu = tahoma;
    std::fill(std::begin(dejaVu.lfFaceName), std::end(dejaVu.lfFaceName), 0); // any other name: DejaVu Sans
    platform::gdi::SizedFace* face = platform::gdi::find_sized_face(tahoma);
    platform::gdi::SizedFace* fallback = platform::gdi::find_sized_face(dejaVu);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(fallback, nullptr);
    // The Greek comparisons alone would also hold if both requests had ended in the same face.
    // That is why the letter a has to differ after the loop.
    for (char32_t greek : {U'\u03B1', U'\u03B2', U'\u03C9'}) { // alpha, beta, omega
        const platform::gdi::Glyph& drawn = face->glyph(greek);
        const platform::gdi::Glyph& linked = fallback->glyph(greek);
        EXPECT_EQ(drawn.bits, linked.bits);
        EXPECT_EQ(drawn.advance, linked.advance);
        EXPECT_EQ(drawn.top, linked.top);
    }
    // The face's own glyphs stay its own.
    EXPECT_NE(face->glyph(U'a').bits, fallback->glyph(U'a').bits);
}

TEST_F(TextTest, AGreekLetterInTahomaIsDrawnWithInk)
{
    // As the info popup writes a designation: the letter, then Latin text.
    use_font(make_font(-13, FW_NORMAL, u"Tahoma"));
    RECT rect{0, 0, 120, 60};
    DrawText(dc(), u"\u03B1 CMa", -1, &rect, DT_LEFT | DT_NOPREFIX);
    SIZE alpha{};
    // The width of the first letter limits the search for ink, which keeps the Latin text after it
    // out of the comparison.
    GetTextExtentPoint32(dc(), u"\u03B1", 1, &alpha);
    const RECT ink = ink_box(dc(), alpha.cx, 60);
    EXPECT_LT(ink.left, ink.right);

    TestCanvas linked(120, 60, kPaper);
    HFONT dejaVu = make_font(-13, FW_NORMAL, u"DejaVu Sans");
    HGDIOBJ old = SelectObject(linked.dc(), dejaVu);
    SetTextColor(linked.dc(), kInk);
    SetBkMode(linked.dc(), TRANSPARENT);
    RECT linkedRect{0, 0, 120, 60};
    DrawText(linked.dc(), u"\u03B1", -1, &linkedRect, DT_LEFT | DT_NOPREFIX);
    // Pixel for pixel the letter of the fallback face, on Tahoma's
    // baseline.
    const RECT linkedInk = ink_box(linked.dc(), alpha.cx, 60);
    TEXTMETRIC own{};
    TEXTMETRIC other{};
    GetTextMetrics(dc(), &own);
    GetTextMetrics(linked.dc(), &other);
    // Both texts start at row 0, so their baselines lie at tmAscent and the difference is the
    // ink's offset from the baseline. With an ascent of 13, ink ending at 14 would give 1. The
    // cell heights of the two faces may differ, so the raw rows can't be compared.
    EXPECT_EQ(ink.bottom - own.tmAscent, linkedInk.bottom - other.tmAscent);
    // Both reads use the size of the first ink box, so the pictures have equal dimensions while
    // each starts at its own ink.
    EXPECT_EQ(read_pixels(dc(), ink.left, ink.top, ink.right - ink.left, ink.bottom - ink.top),
              read_pixels(linked.dc(), linkedInk.left, linkedInk.top, ink.right - ink.left, ink.bottom - ink.top));
    SelectObject(linked.dc(), old);
    DeleteObject(dejaVu);
}

TEST_F(TextTest, PositiveHeightIsTheCellNegativeTheEm)
{
    use_font(make_font(14, FW_NORMAL, u"Tahoma"));
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetrics(dc(), &metrics));
    EXPECT_EQ(metrics.tmHeight, 14);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, 14);
    EXPECT_EQ(measure(u"Hg").bottom, 14);
    EXPECT_EQ(last_height_, 14);

    HFONT em = make_font(-18, FW_BOLD, u"Tahoma"); // the skin's "14 1 0 0 Tahoma"
    SelectObject(dc(), em);
    ASSERT_TRUE(GetTextMetrics(dc(), &metrics));
    // The em height is the cell height less the internal leading, so the cell itself may be taller
    // than 18.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 18);
    EXPECT_EQ(metrics.tmWeight, FW_BOLD);
    // font_ has to be back in the DC before em can be deleted, and the destructor expects to find
    // it there.
    SelectObject(dc(), font_);
    DeleteObject(em);
}

TEST_F(TextTest, CalcRectMeasuresLinesAndChangesNothing)
{
    use_font(make_font(12, FW_NORMAL, u"Arial"));
    SIZE ab{};
    ASSERT_TRUE(GetTextExtentPoint32(dc(), u"Ab", 2, &ab));
    SIZE wider{};
    GetTextExtentPoint32(dc(), u"Abcdef", 6, &wider);
    RECT one = measure(u"Ab");
    EXPECT_EQ(one.right, ab.cx);
    EXPECT_EQ(one.bottom, ab.cy);
    // The width is that of the longest line, the height the sum of both lines.
    RECT two = measure(u"Abcdef\nAb");
    EXPECT_EQ(two.right, wider.cx);
    EXPECT_EQ(two.bottom, 2 * ab.cy);
    EXPECT_EQ(last_height_, 2 * ab.cy);
    // A carriage return with a line feed is one break, and a lone carriage return is one as well,
    // so this makes three lines and not four.
    RECT crlf = measure(u"Ab\r\nAb\rAb");
    EXPECT_EQ(crlf.bottom, 3 * ab.cy);
    // With DT_SINGLELINE the newline neither breaks the line nor takes up width, so the result is
    // as wide as two Ab.
    RECT single = measure(u"Ab\nAb", DT_SINGLELINE);
    EXPECT_EQ(single.bottom, ab.cy);
    EXPECT_EQ(single.right, 2 * ab.cx);
    // An empty text still has one line's height.
    RECT empty = measure(u"");
    EXPECT_EQ(empty.right, 0);
    EXPECT_EQ(empty.bottom, ab.cy);
    EXPECT_EQ(last_height_, ab.cy);
    EXPECT_EQ(ink_box(dc(), 120, 60).right, 0); // nothing drawn
}

TEST_F(TextTest, WordBreakBreaksAtBlanksWhereALineWouldRunPastTheWidth)
{
    use_font(make_font(12, FW_NORMAL, u"Arial"));
    // GetTextExtentPoint32 is given a real length, so the characters are counted here instead of
    // passing -1.
    auto width = [&](const char16_t* text) {
        SIZE size{};
        GetTextExtentPoint32(dc(), text, static_cast<int>(std::u16string(text).size()), &size);
        return static_cast<int>(size.cx);
    };
    constexpr int line = 12; // the cell height asked for
    struct Case {
        const char16_t* text;
        int width;
        int lines;
        int right; // of the measured rectangle
    };
    // At exactly the width of "Ab Ab" the text stays on one line; one pixel less breaks it. Words
    // are not split: at width 0 there are still two lines, and the measured right side is wider
    // than the rectangle given. In the case with a line break, "Ab Ab Ab" wraps once, which makes
    // three lines in all.
    const Case cases[] = {
        {u"Ab Ab", width(u"Ab Ab"), 1, width(u"Ab Ab")},          {u"Ab Ab", width(u"Ab Ab") - 1, 2, width(u"Ab")},
        {u"Ab   Abc", width(u"Ab Ab"), 2, width(u"Abc")},  // the blanks at the break go
        {u"Abcdef Ab", width(u"Ab"), 2, width(u"Abcdef")}, // a long word keeps its line
        {u"Ab\r\nAb Ab Ab", width(u"Ab Ab"), 3, width(u"Ab Ab")}, {u"Ab Ab", 0, 2, width(u"Ab")},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The width goes in as the limit for breaking and comes back as the width of the longest
        // line, so each case needs a fresh rectangle.
        RECT rect{0, 0, c.width, 0};
        const int height = DrawText(dc(), c.text, -1, &rect, DT_WORDBREAK | DT_CALCRECT);
        EXPECT_EQ(height, c.lines * line) << "case " << i;
        EXPECT_EQ(rect.right, c.right) << "case " << i;
    }
    // Without DT_WORDBREAK the line stays whole.
    RECT whole{0, 0, width(u"Ab"), 0};
    EXPECT_EQ(DrawText(dc(), u"Ab Ab", -1, &whole, DT_CALCRECT), line);

    // Drawn: the second word starts the second line, at the left.
    RECT box{0, 0, width(u"Ab Ab") - 1, 60};
    DrawText(dc(), u"Ab Ab", -1, &box, DT_WORDBREAK);
    const RECT ink = ink_box(dc(), 120, 60);
    EXPECT_GT(ink.bottom, line);
    EXPECT_LT(ink.right, width(u"Ab Ab"));
}

TEST_F(TextTest, GlyphsAreDrawnWithoutAntiAliasing)
{
    use_font(make_font(16, FW_BOLD, u"Times", 0, true));
    SetTextColor(dc(), RGB(200, 0, 0));
    RECT rect{0, 0, 120, 60};
    DrawText(dc(), u"Quick fox", -1, &rect, DT_NOPREFIX);
    int inked = 0;
    for (const auto& row : read_pixels(dc(), 0, 0, 120, 60)) {
        for (COLORREF pixel : row) {
            // Any blended shade between ink and paper fails here. The assertion ends the test at
            // the first such pixel instead of reporting up to 7200 of them.
            ASSERT_TRUE(pixel == kPaper || pixel == RGB(200, 0, 0)) << std::hex << pixel;
            inked += pixel != kPaper;
        }
    }
    // Without this count a blank canvas would pass the colour check.
    EXPECT_GT(inked, 40);
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheRectangle)
{
    use_font(make_font(14, FW_NORMAL, u"Tahoma"));
    RECT size = measure(u"Mag");
    // The box is 100 wide and 50 high, which is where the 100 and 50 in the cases come from.
    const RECT box{10, 5, 110, 55};
    struct Case {
        UINT flags;
        int dx;
        int dy;
    };
    const int width = size.right;
    const int height = size.bottom;
    // The cell height is 14, so DT_VCENTER moves the line down by (50 - 14) / 2 = 18 and DrawText
    // returns 18 + 14 = 32. At the bottom the values are 36 and 50. Odd remainders are rounded
    // down by the integer division.
    const Case cases[] = {
        {DT_LEFT | DT_TOP | DT_SINGLELINE, 0, 0},
        {DT_CENTER | DT_SINGLELINE, (100 - width) / 2, 0},
        {DT_RIGHT | DT_SINGLELINE, 100 - width, 0},
        {DT_VCENTER | DT_SINGLELINE, 0, (50 - height) / 2},
        {DT_BOTTOM | DT_RIGHT | DT_SINGLELINE, 100 - width, 50 - height},
        {DT_VCENTER, 0, 0}, // several lines: no vertical alignment
    };
    canvas_.fill(kPaper);
    RECT rect = box;
    // The ink begins a little inside the cell, depending on the glyph. Comparing with a top-left
    // drawing cancels that offset.
    DrawText(dc(), u"Mag", -1, &rect, DT_LEFT | DT_TOP);
    RECT reference = ink_box(dc(), 120, 60);
    ASSERT_LT(reference.left, reference.right);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        canvas_.fill(kPaper);
        // DrawText takes the rectangle by pointer, so each case starts from an unchanged copy.
        rect = box;
        int result = DrawText(dc(), u"Mag", -1, &rect, c.flags);
        RECT ink = ink_box(dc(), 120, 60);
        EXPECT_EQ(ink.left, reference.left + c.dx);
        EXPECT_EQ(ink.top, reference.top + c.dy);
        EXPECT_EQ(result, c.dy + height); // the bottom of the text, from the rectangle's top
    }
}

TEST_F(TextTest, TextIsClippedToItsRectangleUnlessNoClip)
{
    use_font(make_font(14, FW_NORMAL, u"Tahoma"));
    // The rectangle is 7 x 4 pixels, lower than the 14-pixel cell and too narrow for four letters.
    // The ink box has exclusive right and bottom sides, so 12 and 9 are still allowed.
    RECT rect{5, 5, 12, 9};
    DrawText(dc(), u"WWWW", -1, &rect, DT_SINGLELINE);
    RECT ink = ink_box(dc(), 120, 60);
    EXPECT_GE(ink.left, 5);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.right, 12);
    EXPECT_LE(ink.bottom, 9);
    canvas_.fill(kPaper);
    // The info popup's texts: a rectangle whose right and bottom are 100,
    // drawn without clipping; the text runs past the rectangle.
    rect = RECT{90, 30, 100, 100};
    DrawText(dc(), u"WWWW", -1, &rect, DT_NOCLIP);
    EXPECT_GT(ink_box(dc(), 120, 60).right, 100);
}

TEST_F(TextTest, PrefixUnderlinesTheNextCharacter)
{
    use_font(make_font(14, FW_NORMAL, u"Tahoma"));
    RECT plain = measure(u"Ab");
    // A single & is a mark and takes no width, and && stands for one literal &. With DT_NOPREFIX
    // the & is an ordinary character and widens the text.
    RECT prefixed = measure(u"&Ab");
    EXPECT_EQ(prefixed.right, plain.right);
    EXPECT_GT(measure(u"&Ab", DT_NOPREFIX).right, plain.right);
    EXPECT_EQ(measure(u"A&&b").right, measure(u"A&b", DT_NOPREFIX).right);

    RECT rect{0, 0, 120, 60};
    // Neither letter reaches below the baseline, so ink further down in the second drawing has to
    // be the underline.
    DrawText(dc(), u"Ab", -1, &rect, 0);
    RECT without = ink_box(dc(), 120, 60);
    canvas_.fill(kPaper);
    DrawText(dc(), u"&Ab", -1, &rect, 0);
    RECT with = ink_box(dc(), 120, 60);
    EXPECT_GT(with.bottom, without.bottom); // the underline below the baseline
}

TEST_F(TextTest, OpaqueBackgroundFillsTheTextCell)
{
    use_font(make_font(12, FW_NORMAL, u"Arial"));
    // use_font sets the mode to TRANSPARENT, so OPAQUE has to be set after it.
    SetBkMode(dc(), OPAQUE);
    SetBkColor(dc(), RGB(0, 0, 200));
    RECT size = measure(u"ab");
    // The rectangle is much larger than the text, so the paper found just right of and below the
    // measured size shows that the text cell is filled and not the whole rectangle.
    RECT rect{3, 4, 100, 50};
    DrawText(dc(), u"ab", -1, &rect, 0);
    EXPECT_EQ(GetPixel(dc(), 3, 4), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(dc(), 3 + size.right - 1, 4 + size.bottom - 1), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(dc(), 3 + size.right, 4), kPaper);
    EXPECT_EQ(GetPixel(dc(), 3, 4 + size.bottom), kPaper);
}

// Escapement 900: the horizontal picture of the text turned a quarter
// turn counter-clockwise, its lines running up from the rectangle's bottom.
TEST_F(TextTest, VerticalTextIsTheHorizontalTextTurned)
{
    use_font(make_font(11, FW_NORMAL, u"Arial"));
    RECT size = measure(u"12h30m");
    RECT rect{0, 0, 60, 20};
    DrawText(dc(), u"12h30m", -1, &rect, 0);
    // Keeps just the measured cell, so horizontal is indexed [row][column] within size.
    auto horizontal = read_pixels(dc(), 0, 0, size.right, size.bottom);

    TestCanvas turned(40, 60, kPaper);
    // The same font apart from its escapement, so the pixels can be compared one for one.
    HFONT vertical = make_font(11, FW_NORMAL, u"Arial", 900);
    HGDIOBJ old = SelectObject(turned.dc(), vertical);
    SetTextColor(turned.dc(), kInk);
    SetBkMode(turned.dc(), TRANSPARENT);
    RECT calc{5, 2, 6, 3};
    DrawText(turned.dc(), u"12h30m", -1, &calc, DT_CALCRECT);
    // Width and height change places: the line height runs across and the text length runs up.
    EXPECT_EQ(calc.right - calc.left, size.bottom);
    EXPECT_EQ(calc.bottom - calc.top, size.right);
    RECT box{5, 2, 5 + size.bottom, 2 + size.right};
    DrawText(turned.dc(), u"12h30m", -1, &box, 0);
    auto pixels = read_pixels(turned.dc(), 0, 0, 40, 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Turned pixel (x, y) shows horizontal pixel (bottom - 1 - y, x - left).
            int hx = box.bottom - 1 - y;
            // If the text measured 30 x 11, the box would be (5, 2, 16, 32). Its bottom left pixel
            // (5, 31) then gives hx = 0 and hy = 0, the top left of the horizontal text.
            int hy = x - box.left;
            // Pixels outside the box must be paper, so the loop over the whole canvas also catches
            // ink that strays from it.
            COLORREF want = (hx >= 0 && hx < size.right && hy >= 0 && hy < size.bottom) ? horizontal[hy][hx] : kPaper;
            ASSERT_EQ(pixels[y][x], want) << "at (" << x << ", " << y << ")";
        }
    }
    SelectObject(turned.dc(), old);
    DeleteObject(vertical);
}

// FillSolidRect's form: ETO_OPAQUE with no text fills the rectangle with
// the background colour; a line of text starts at its top left.
TEST_F(TextTest, ExtTextOutFillsOpaqueAndDrawsALine)
{
    use_font(make_font(12, FW_NORMAL, u"Arial"));
    SetBkColor(dc(), RGB(252, 252, 176));
    RECT fill{2, 2, 6, 5};
    // The fill follows the rectangle and not the point (0, 0): its last pixel is (5, 4), as right
    // and bottom are exclusive.
    ASSERT_TRUE(ExtTextOut(dc(), 0, 0, ETO_OPAQUE, &fill, nullptr, 0, nullptr));
    EXPECT_EQ(GetPixel(dc(), 2, 2), RGB(252, 252, 176));
    EXPECT_EQ(GetPixel(dc(), 5, 4), RGB(252, 252, 176));
    EXPECT_EQ(GetPixel(dc(), 6, 4), kPaper);
    canvas_.fill(kPaper);
    // Without a rectangle or options there is no clipping and no background, and the point is the
    // top left of the text cell. DrawText below starts at the same point, so both ink boxes have
    // to agree.
    ASSERT_TRUE(ExtTextOut(dc(), 20, 10, 0, nullptr, u"Mg", 2, nullptr));
    RECT viaExt = ink_box(dc(), 120, 60);
    canvas_.fill(kPaper);
    RECT rect{20, 10, 120, 60};
    DrawText(dc(), u"Mg", -1, &rect, 0);
    RECT viaDraw = ink_box(dc(), 120, 60);
    EXPECT_EQ(viaExt.left, viaDraw.left);
    EXPECT_EQ(viaExt.top, viaDraw.top);
    EXPECT_EQ(viaExt.right, viaDraw.right);
    EXPECT_EQ(viaExt.bottom, viaDraw.bottom);
}

TEST_F(TextTest, BadArgumentsFail)
{
    use_font(make_font(12, FW_NORMAL, u"Arial"));
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(DrawText(nullptr, u"a", -1, &rect, 0), 0);
    EXPECT_EQ(DrawText(dc(), u"a", -1, nullptr, 0), 0);
    // An explicit length does not make up for a missing text; like the two calls above, this
    // returns 0.
    EXPECT_EQ(DrawText(dc(), nullptr, 3, &rect, 0), 0);
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
    LOGFONTW logical{};
    std::fill(std::begin(logical.lfFaceName), std::end(logical.lfFaceName), u'x'); // no terminator
    HFONT font = CreateFontIndirect(&logical);
    LOGFONTW stored{};
    GetObject(font, sizeof(stored), &stored);
    // The name filled the whole array, so its last character gives way to the terminator. Code
    // reading the stored name as a string then stops inside the array.
    EXPECT_EQ(stored.lfFaceName[LF_FACESIZE - 1], 0);
    DeleteObject(font);
}

} // namespace
