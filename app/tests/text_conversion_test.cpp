// 8-bit text widened and narrowed as Windows-1252.

#include "app/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks each row in both directions, so the table holds just texts that Windows-1252 can carry
// there and back.
TEST(TextConversion, WidensEveryByteThroughWindows1252)
{
    struct Case {
        const char* narrow;
        std::u16string wide;
    };
    const Case cases[] = {
        {"", u""},
        {"Vega", u"Vega"},
        {"\xE9", u"\u00E9"}, // é, not a sign-extended 0xFFE9
        {"Bet\xE9lgeuse", u"Bet\u00E9lgeuse"},
        {"\x80\x8A\x9F", u"\u20AC\u0160\u0178"}, // the block 0x80-0x9F holds letters and signs
        {"\xA0\xFF", u"\u00A0\u00FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::u16string(WideFromNarrow(c.narrow).view()), c.wide) << c.narrow;
        EXPECT_EQ(NarrowFromWide(c.wide.c_str()), c.narrow);
    }
}

TEST(TextConversion, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // One character gives one question mark; the ASCII around it is kept.
    EXPECT_EQ(NarrowFromWide(u"\u03B1 Cen \u4E2D"), "? Cen ?");
    EXPECT_EQ(NarrowFromWide(u"\u0100"), "?"); // not its low byte
}

TEST(TextConversion, ResultsAreIndependentValues)
{
    // Both results are held before the first is compared: a buffer shared between calls would
    // leave "Canopus" in both.
    CString first = WideFromNarrow("Sirius");
    CString second = WideFromNarrow("Canopus");
    EXPECT_EQ(first, u"Sirius");
    EXPECT_EQ(second, u"Canopus");
    EXPECT_EQ(WideFromNarrow(nullptr), u"");
    EXPECT_EQ(NarrowFromWide(nullptr), "");

    // A text of 5000 characters must come back whole, so the conversion can't rest on a small
    // fixed buffer.
    std::string long_text(5000, 'x');
    EXPECT_EQ(WideFromNarrow(long_text.c_str()).GetLength(), 5000);
}

} // namespace
