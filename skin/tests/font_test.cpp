/*
 * Covers fonts from their text description to the pixels they draw. A description and a scale
 * become a LOGFONT, a FontRep creates the GDI font from it, and Font handles with equal
 * descriptions and scales share one FontRep through the cache until the last of them goes. The
 * ellipsis functions take the text measurement as a callable, so they are tested both with real
 * fonts and with made-up widths. Drawing is checked by painting the expected result on a second
 * bitmap and comparing all pixels.
 */
#include "skin/canvas.h"
#include "skin/ellipsis.h"
#include "skin/font.h"
#include "skin/font_rep.h"

#include "runtime/tests/log_test_support.h"

#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::testing::TestCanvas;

// The four numbers are the point size, bold, italic and underline, and the rest is the face name.
constexpr WideText tahoma = u"14 1 0 0 Tahoma";

// The scale is fixed when the handle is made, and set_spec() then takes the description as a range
// with an exclusive end.
Font font_of(WideText spec, int scale = 1)
{
    Font font(scale);
    font.set_spec(spec.data(), spec.data() + spec.size());
    return font;
}

TEST(FontSpec, GivesTheFontOfTheDescriptionAtItsScale)
{
    struct Case {
        WideText spec;
        int scale;
        LONG height;
        LONG weight;
        BYTE italic;
        BYTE underline;
        WideText face;
    };
    // The height is -(points * scale * 96 / 72) with the fraction dropped: 14 gives 18.67 and so
    // -18, and at scale 2 the 28 points give 37.33 and so -37. A negative size turns the sign
    // round, -10 giving 13. Any bold number other than 0 counts, as the 5 shows. A face name is
    // cut to 31 units because lfFaceName holds 32 with its terminator.
    const Case cases[] = {
        {tahoma, 1, -18, FW_BOLD, 0, 0, u"Tahoma"}, // -1344 / 72, truncated
        {tahoma, 2, -37, FW_BOLD, 0, 0, u"Tahoma"}, // 28 points
        {u"  9 0 1 1   Times New Roman", 1, -12, FW_NORMAL, 1, 1, u"Times New Roman"},
        {u"-10 5 0 0 Arial", 1, 13, FW_BOLD, 0, 0, u"Arial"}, // truncated toward zero
        {u"12 0 0 0", 3, -48, FW_NORMAL, 0, 0, u""},          // no face
        {u"12 0 0 0 0123456789012345678901234567890123456789", 1, -16, FW_NORMAL, 0, 0,
         u"0123456789012345678901234567890"}, // 40 units cut to 31
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spec.begin(), c.spec.end()) + " at " + std::to_string(c.scale));
        const std::optional<LOGFONTW> font = logfont_from_spec(FontKey{String(c.spec), c.scale});
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->lfHeight, c.height);
        EXPECT_EQ(font->lfWidth, 0);
        EXPECT_EQ(font->lfEscapement, 0);
        EXPECT_EQ(font->lfWeight, c.weight);
        EXPECT_EQ(font->lfItalic, c.italic);
        EXPECT_EQ(font->lfUnderline, c.underline);
        EXPECT_EQ(font->lfCharSet, DEFAULT_CHARSET);
        // The view runs up to the first zero unit, so this also needs the name to be terminated
        // inside its array, the one cut to 31 units included.
        EXPECT_EQ(WideText(font->lfFaceName), c.face);

        // The created font is that one.
        const FontRep rep(FontKey{String(c.spec), c.scale});
        ASSERT_NE(rep.hfont(), nullptr);
        LOGFONTW created{};
        // GetObjectW hands back the description the font was created with, which ties FontRep to
        // the values checked above.
        ASSERT_NE(GetObjectW(rep.hfont(), sizeof created, &created), 0);
        EXPECT_EQ(created.lfHeight, c.height);
        EXPECT_EQ(WideText(created.lfFaceName), c.face);
    }
}

TEST(FontSpec, ADescriptionWithoutFourNumbersMakesNoFont)
{
    // Either fewer than four numbers come before the name or the text ends, or the description
    // does not start with a number at all.
    for (WideText spec : {WideText(u""), WideText(u"14 1 0 Tahoma"), WideText(u"Tahoma 14 1 0 0"), WideText(u"14 1 0"),
                          WideText(u"   ")}) {
        SCOPED_TRACE(std::string(spec.begin(), spec.end()));
        EXPECT_FALSE(logfont_from_spec(FontKey{String(spec), 1}).has_value());
        const Font font = font_of(spec);
        // A bad description still gives the handle a FontRep, only one without a GDI font. A null
        // rep() means something else: a handle that was released.
        ASSERT_NE(font.rep(), nullptr);
        EXPECT_EQ(font.rep()->hfont(), nullptr);
    }
}

class FontLogTest : public LoggingTest {};

TEST_F(FontLogTest, CreationIsLoggedAndABadDescriptionIsNot)
{
    set_log_switch(1);
    {
        // Neither handle logs more than its creation, so the bad one must leave no trace in the
        // text below.
        const Font bad = font_of(u"14 x");
        const Font good = font_of(tahoma, 2);
    }
    // The height is logged before scaling and lfHeight after it: 14 * 2 * 96 / 72 = 37.33, cut to
    // 37. The closing braces belong to the expected text.
    EXPECT_EQ(log_file_text(), u"Creating font: {14 1 0 0 Tahoma}\n"
                               u"height=14 name.scale=2}\n"
                               u"dpiy=96 log_font.lfHeight=-37}\n");
}

TEST(FontCacheTest, EqualDescriptionsAndScalesShareOneFont)
{
    // The counts below are absolute, so no handle from an earlier test may still be holding a
    // font.
    ASSERT_EQ(FontCache::entry_count(), 0);
    {
        Font first = font_of(tahoma);
        {
            const Font second = font_of(tahoma);
            EXPECT_EQ(second.rep(), first.rep());
            EXPECT_EQ(FontCache::entry_count(), 1);
            // The scale is part of the key, so the same description at another scale gets an entry
            // of its own.
            const Font bigger = font_of(tahoma, 2);
            EXPECT_NE(bigger.rep(), first.rep());
            EXPECT_EQ(FontCache::entry_count(), 2);
        }
        // The one at scale 2 went; the shared one stays for the first.
        EXPECT_EQ(FontCache::entry_count(), 1);
        ASSERT_TRUE(first.is_valid());
        HFONT font = first.rep()->hfont();
        EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));

        // Copies and assignments share; a handle with a font keeps it.
        const Font copy = first;
        Font assigned(3);
        // Assignment takes over the scale together with the font, so the 3 given above is replaced
        // by 1.
        assigned = copy;
        EXPECT_EQ(assigned.rep(), first.rep());
        EXPECT_EQ(assigned.scale(), 1);
        // The range has a null end, so the call must return without reading it. That holds because
        // a handle that already has a font keeps it and ignores a new description.
        first.set_spec(u"9 0 0 0 Arial", nullptr);
        String spec;
        ASSERT_TRUE(first.spec(spec));
        EXPECT_EQ(spec, tahoma);
        EXPECT_EQ(FontCache::entry_count(), 1);

        // Gives up only this handle's share: copy and assigned hold the font until the block ends.
        // The released handle has neither a description nor a rep.
        first.release();
        EXPECT_FALSE(first.spec(spec));
        EXPECT_EQ(first.rep(), nullptr);
    }
    // The last handle took the fonts and the cache with it.
    EXPECT_EQ(FontCache::entry_count(), 0);
    // An emptied cache has to work again for the next font.
    const Font again = font_of(tahoma);
    EXPECT_EQ(FontCache::entry_count(), 1);
}

TEST(FontCacheTest, TheLastHandleDeletesTheFont)
{
    // The raw handle is kept outside the block so that it can be examined after the last Font has
    // gone. It owns nothing.
    HFONT font = nullptr;
    {
        const Font only = font_of(tahoma);
        font = only.rep()->hfont();
        ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    }
    // GetObjectType answers 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(font), 0u);
}

TEST(FontText, NarrowDescriptionsAreConverted)
{
    const char spec[] = "14 1 0 0 Tahoma";
    Font narrow;
    // sizeof counts the terminator, hence the - 1. The return value is where reading stopped, here
    // the end of the range.
    EXPECT_EQ(narrow.set_spec(spec, spec + sizeof spec - 1), spec + sizeof spec - 1);
    // Equal pointers mean that the narrow text was converted to the same cache key as the wide
    // one.
    EXPECT_EQ(narrow.rep(), font_of(tahoma).rep());
}

TEST(FontText, MeasuresOneLineAndAnEmptyTextHasALineHeight)
{
    const Font font = font_of(tahoma);
    const Point word = font.text_extent(u"Wendle");
    const Point empty = font.text_extent(u"");
    EXPECT_GT(word.x, 20);
    EXPECT_GE(word.y, 18);
    EXPECT_EQ(empty.x, 0);
    // An empty text has no width but keeps the height of a line, so layouts do not collapse on it.
    EXPECT_EQ(empty.y, word.y);
    EXPECT_GT(font_of(tahoma, 2).text_extent(u"Wendle").x, word.x);

    // A handle without a font has no line height to offer and measures (0, 0).
    EXPECT_EQ(Font().text_extent(u"Wendle"), (Point{0, 0}));
}

// The ellipsis cuts found one length after the other.
String brute_force_end(WideText text, int box, const TextWidth& width)
{
    // The comparison is strict, so a text exactly as wide as the box is cut as well.
    if (text.empty() || width(text) < box)
        return String(text);
    const int e = width(WideText(&ellipsis_character, 1));
    std::size_t longest = 0;
    for (std::size_t n = 0; n <= text.size(); ++n) {
        // Tries each length from 0 to the full text and remembers the last that fits. If none
        // does, longest stays 0 and the ellipsis stands alone, even in a box too narrow for it.
        if (width(text.substr(0, n)) + e < box)
            longest = n;
    }
    return String(text.substr(0, longest)) + ellipsis_character;
}

String brute_force_start(WideText text, int box, const TextWidth& width)
{
    if (text.empty() || width(text) < box)
        return String(text);
    const int e = width(WideText(&ellipsis_character, 1));
    // Cutting at the start reserves two ellipsis widths. If these alone fill the box, not even an
    // empty rest fits and only the ellipsis is returned.
    if (2 * e >= box)
        return String(1, ellipsis_character);
    std::size_t longest = 0;
    for (std::size_t n = 0; n <= text.size(); ++n) {
        if (width(text.substr(text.size() - n)) + 2 * e < box)
            longest = n;
    }
    // Takes one unit more than fits. The subtraction cannot wrap: the whole text is at least as
    // wide as the box here, so longest is at most size() - 1.
    return ellipsis_character + String(text.substr(text.size() - (longest + 1)));
}

TEST(Ellipsis, CutsAsTheLongestFitFoundOneByOne)
{
    const Font font = font_of(tahoma);
    const TextWidth width = [&](WideText piece) { return font.text_extent(piece).x; };
    for (WideText text : {WideText(u"\\My Documents\\Pelmora\\stars.txt"), WideText(u"Wi"), WideText(u"x")}) {
        const int full = width(text);
        // Goes past the full width so that both sides of the limit are met: at full the text is
        // still cut, from full + 1 on it is left whole.
        for (int box = 0; box <= full + 3; ++box) {
            SCOPED_TRACE(std::string(text.begin(), text.end()) + " in " + std::to_string(box));
            EXPECT_EQ(ellipsis_at_end(text, box, width), brute_force_end(text, box, width));
            EXPECT_EQ(ellipsis_at_start(text, box, width), brute_force_start(text, box, width));
        }
    }
}

TEST(Ellipsis, ATextAsWideAsTheBoxIsCut)
{
    // Three units of width 4 each, the ellipsis 3.
    const TextWidth width = [](WideText piece) {
        return piece == WideText(&ellipsis_character, 1) ? 3 : 4 * static_cast<int>(piece.size());
    };
    EXPECT_EQ(ellipsis_at_end(u"abc", 13, width), u"abc");
    // The text is 12 wide and 12 is not less than 12, so it is cut; two units and the ellipsis
    // take 8 + 3 = 11 and fit.
    EXPECT_EQ(ellipsis_at_end(u"abc", 12, width), u"ab\u2026");
    EXPECT_EQ(ellipsis_at_end(u"abc", 11, width), u"a\u2026"); // 8 + 3 is not inside 11
    // Not even 0 + 3 is less than 3, yet the ellipsis is returned all the same.
    EXPECT_EQ(ellipsis_at_end(u"abc", 3, width), u"\u2026");
    EXPECT_EQ(ellipsis_at_end(u"", 0, width), u"");
    // At the start: the reserve is 6, and one unit more than fits.
    EXPECT_EQ(ellipsis_at_start(u"abc", 12, width), u"\u2026bc"); // 4 + 6 fits, 8 + 6 does not
    EXPECT_EQ(ellipsis_at_start(u"abc", 10, width), u"\u2026c");  // 0 + 6 fits, 4 + 6 does not
    // The reserve of 6 already fills the box, so no unit follows the ellipsis.
    EXPECT_EQ(ellipsis_at_start(u"abc", 6, width), u"\u2026");
    EXPECT_EQ(prepend_char(u'>', u"ab"), u">ab");
}

// Two bitmaps of equal size: the code under test draws on target, the expected picture is drawn on
// reference, and same_pixels() compares them whole. Each bitmap is declared before the canvas
// built on its context.
class FontDrawing : public testing::Test {
protected:
    static constexpr int width = 120;
    static constexpr int height = 24;

    TestCanvas target{width, height};
    Canvas canvas{std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{width, height})};
    TestCanvas reference{width, height};
    Canvas reference_canvas{std::make_unique<CanvasImpl>(reference.dc(), Point{0, 0}, Point{width, height})};
    Font font = font_of(tahoma);

    bool same_pixels() const
    {
        return platform::testing::read_pixels(target.dc(), 0, 0, width, height) ==
               platform::testing::read_pixels(reference.dc(), 0, 0, width, height);
    }
};

TEST_F(FontDrawing, DrawsInItsColourAndLeavesTheContextAsItWas)
{
    // Text colour and background mode are set to values that differ from what the drawing needs,
    // so a missing restore shows up.
    SetTextColor(target.dc(), RGB(1, 2, 3));
    SetBkMode(target.dc(), OPAQUE);
    HGDIOBJ font_before = GetCurrentObject(target.dc(), OBJ_FONT);
    // The last two arguments are the horizontal and vertical alignment, here right and centred.
    // The fourth colour byte, 99, must not affect the text colour.
    font.draw_text(canvas, Colour{200, 0, 0, 99}, u"Wendle", {0, 0}, {width, height}, 2, 1);
    EXPECT_EQ(GetTextColor(target.dc()), RGB(1, 2, 3));
    // SetBkMode returns the mode it replaces, which makes this a read of the mode draw_text() left
    // behind.
    EXPECT_EQ(SetBkMode(target.dc(), OPAQUE), OPAQUE);
    EXPECT_EQ(GetCurrentObject(target.dc(), OBJ_FONT), font_before);

    // Right-aligned and centred: the same as DrawText with those flags.
    SetTextColor(reference.dc(), RGB(200, 0, 0));
    SetBkMode(reference.dc(), TRANSPARENT);
    HGDIOBJ previous = SelectObject(reference.dc(), font.rep()->hfont());
    RECT box{0, 0, width, height};
    DrawTextW(reference.dc(), u"Wendle", 6, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(reference.dc(), previous);
    EXPECT_TRUE(same_pixels());

    // An empty handle draws nothing.
    target.fill(RGB(255, 255, 255));
    // target is cleared first, so any pixel drawn by the empty handle would differ from the white
    // reference.
    Font().draw_text(canvas, Colour{200, 0, 0, 0}, u"Wendle", {0, 0}, {width, height}, 0, 0);
    reference.fill(RGB(255, 255, 255));
    EXPECT_TRUE(same_pixels());
}

TEST_F(FontDrawing, EllipsisVariantsDrawTheirCut)
{
    const WideText text = u"Stars of the northern sky";
    // Half the width of the text, so both variants have to cut.
    const int box = font.text_extent(text).x / 2;
    const TextWidth measure = [&](WideText piece) { return font.text_extent(piece).x; };
    const Colour black{0, 0, 0, 0};

    font.draw_text_ellipsis(canvas, black, text, {0, 0}, {box, height}, 0, 0);
    // The expected picture is the cut string drawn as plain text. The cut itself is checked
    // against the brute-force versions in the tests above, so this one covers only measuring and
    // drawing together.
    font.draw_text(reference_canvas, black, ellipsis_at_end(text, box, measure), {0, 0}, {box, height}, 0, 0);
    EXPECT_TRUE(same_pixels());

    target.fill(RGB(255, 255, 255));
    reference.fill(RGB(255, 255, 255));
    font.draw_text_ellipsis_start(canvas, black, text, {0, 0}, {box, height}, 0, 0);
    const String cut = ellipsis_at_start(text, box, measure);
    EXPECT_EQ(cut.substr(0, 1), String(1, ellipsis_character));
    // The cut string is one unit longer than what fits, and the plain call gets the same box, so
    // both pictures must be clipped alike.
    font.draw_text(reference_canvas, black, cut, {0, 0}, {box, height}, 0, 0);
    EXPECT_TRUE(same_pixels());
    // The unit too many is clipped at the box.
    const auto pixels = platform::testing::read_pixels(target.dc(), box, 0, width - box, height);
    for (const auto& row : pixels)
        for (COLORREF pixel : row)
            ASSERT_EQ(pixel, RGB(255, 255, 255));
}

} // namespace
