/*
 * Checks reading numbers from text, writing them as text, the ANSI code page conversions, case
 * mapping and the operators that append to strings. The range form of from_text returns the
 * position after what it read, or null on failure, so one read can start where the last one
 * stopped. Number cases run over both narrow and wide text, which must agree in result, value and
 * position.
 */
#include "runtime/text_conversion.h"

#include "runtime/text_operators.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Failed reads either leave the output alone or set it to zero; a start value other than zero
// tells the two apart.
constexpr int untouched = 777;
constexpr double untouched_real = 777.0;

// Reads c.text as a wide and as a narrow range into a Value that starts
// as `initial`, and checks the result, the output and the stop position.
template <class Value, class Case>
void expect_reads(const Case& c, Value initial)
{
    const std::string narrow = c.text;
    // Widening unit by unit is enough because the case texts are plain ASCII.
    const String wide(narrow.begin(), narrow.end());
    Value narrow_value = initial;
    Value wide_value = initial;
    const char* narrow_end = from_text(narrow_value, narrow.data(), narrow.data() + narrow.size());
    const char16_t* wide_end = from_text(wide_value, wide.data(), wide.data() + wide.size());
    SCOPED_TRACE(c.text);
    EXPECT_EQ(narrow_end != nullptr, c.succeeds);
    EXPECT_EQ(wide_end != nullptr, c.succeeds);
    EXPECT_EQ(narrow_value, c.value);
    EXPECT_EQ(wide_value, c.value);
    // On failure the returned pointers are null, so there is no position to compare.
    if (c.succeeds) {
        EXPECT_EQ(narrow_end - narrow.data(), c.stop);
        EXPECT_EQ(wide_end - wide.data(), c.stop);
    }
}

struct IntegerCase {
    const char* text;
    bool succeeds;
    int value; // the output after the call
    int stop;  // position of the result, when it succeeds
};

TEST(FromText, IntegerRulesOverWideAndNarrowRanges)
{
    // Text that ends before a digit leaves the output alone, as with + or blanks only. Another
    // character where a digit must stand sets it to zero, as with x or the blank in "- 5". In "
    // -42x" two blanks, the sign and two digits give the stop position 5.
    const IntegerCase cases[] = {
        {"  -42x", true, -42, 5},
        {"12", true, 12, 2},
        {"+7", true, 7, 2},
        {"+", false, untouched, 0},
        {"  -", false, untouched, 0},
        {"x", false, 0, 0},
        {"- 5", false, 0, 0},
        {"", false, untouched, 0},
        {"   ", false, untouched, 0},
        {"\t\n 9", true, 9, 4},
        {"2147483647", true, 2147483647, 10},
        {"-2147483648", true, std::numeric_limits<int>::min(), 11},
        {"4294967297", true, 1, 10}, // wraps in 32 bits
    };
    for (const IntegerCase& c : cases)
        expect_reads(c, untouched);
}

TEST(FromText, SixtyFourBitIntegersAndChainedReads)
{
    const String text = u"-9223372036854775808 18446744073709551617";
    std::int64_t first = 0;
    std::int64_t second = 0;
    const char16_t* p = from_text(first, text.data(), text.data() + text.size());
    ASSERT_NE(p, nullptr);
    // The second read starts at the blank where the first one stopped and skips it as a leading
    // blank.
    p = from_text(second, p, text.data() + text.size());
    EXPECT_EQ(p, text.data() + text.size());
    EXPECT_EQ(first, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(second, 1); // wraps in 64 bits

    const std::string pair = "7 8";
    int a = 0;
    int b = 0;
    const char* q = from_text(a, pair.data(), pair.data() + pair.size());
    q = from_text(b, q, pair.data() + pair.size());
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(q, pair.data() + pair.size());
}

TEST(FromText, OnlyAsciiDigitsAreDigits)
{
    // ARABIC-INDIC DIGIT FIVE and FULLWIDTH DIGIT THREE are digits of their
    // scripts, but no value of '0'..'9'.
    for (const String& text : {String(u"\u0665"), String(u"\uFF13"), String(u"4\uFF13")}) {
        int value = untouched;
        const char16_t* end = from_text(value, text.data(), text.data() + text.size());
        // Reading stops in front of the fullwidth digit after the 4. When such a digit comes
        // first, it fails like a letter and sets the output to zero.
        if (text[0] == u'4') {
            EXPECT_EQ(value, 4);
            EXPECT_EQ(end, text.data() + 1);
        } else {
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(value, 0);
        }
    }
}

struct RealCase {
    const char* text;
    bool succeeds;
    double value;
    int stop;
};

TEST(FromText, RealNumberRules)
{
    // An exponent is read only after a number without a point: 2e3 is 2000, but 1.5e3 gives 1.5
    // and stops at position 3. Blanks and a sign may stand before the exponent's digits. An e with
    // no digits after it makes the whole read fail and leaves the output alone, while a point with
    // no digit on either side sets it to zero.
    const RealCase cases[] = {
        {"2e3", true, 2000.0, 3},
        {"1e -2", true, 0.01, 5},
        {"1E+2", true, 100.0, 4},
        {".5", true, 0.5, 2},
        {"-.5", true, -0.5, 3},
        {"5.", true, 5.0, 2},
        {"  -12.25 ", true, -12.25, 8},
        {"1.5e3", true, 1.5, 3},
        {"1e", false, untouched_real, 0},
        {"1ex", false, untouched_real, 0},
        {"e5", false, 0.0, 0},
        {".", false, 0.0, 0},
        {"-", false, untouched_real, 0},
        {"", false, untouched_real, 0},
        {"x", false, 0.0, 0},
    };
    for (const RealCase& c : cases)
        expect_reads(c, untouched_real);
}

TEST(CodePage, ConversionsThroughTheAnsiCodePage)
{
    // 0x80 is the euro sign and 0xE9 e acute in the ANSI code page.
    const std::string narrow = "caf\xE9 \x80";
    String wide;
    ASSERT_TRUE(narrow_to_wide(narrow.data(), static_cast<int>(narrow.size()), wide));
    EXPECT_EQ(wide, u"caf\u00E9 \u20AC");

    NarrowString back;
    ASSERT_TRUE(wide_to_narrow(wide.data(), static_cast<int>(wide.size()), back));
    EXPECT_EQ(back, narrow);

    // A letter with a combining accent composes into one byte: fewer bytes
    // than units is fine, and so is an empty text.
    const String composed = u"e\u0301";
    ASSERT_TRUE(wide_to_narrow(composed.data(), 2, back));
    EXPECT_EQ(back, "\xE9");
    // The string still holds the byte from the conversion before, so this also shows that an empty
    // text clears it.
    ASSERT_TRUE(wide_to_narrow(composed.data(), 0, back));
    EXPECT_EQ(back, "");
}

TEST(CodePage, WholeStringForms)
{
    String wide = u"old";
    EXPECT_TRUE(from_text(wide, NarrowString("\xFC")));
    EXPECT_EQ(wide, u"\u00FC");
    NarrowString narrow;
    EXPECT_TRUE(from_text(narrow, String(u"\u00FCber")));
    // The literal is split because a hexadecimal escape takes in all hex digits that follow, and b
    // and e would count as such.
    EXPECT_EQ(narrow, "\xFC"
                      "ber");
    EXPECT_TRUE(from_text(wide, String(u"copy")));
    EXPECT_EQ(wide, u"copy");
}

TEST(ToText, NumbersAndPoints)
{
    EXPECT_EQ(to_text(-42).view(), "-42");
    // The smallest int has no positive counterpart in 32 bits, so its digits cannot come from
    // simply negating it as an int.
    EXPECT_EQ(to_text(std::numeric_limits<int>::min()).view(), "-2147483648");
    EXPECT_EQ(to_text(-9000000000L).view(), "-9000000000");
    // Real numbers are written with six decimals, and zeros at the end are kept.
    EXPECT_EQ(to_text(0.5).view(), "0.500000");
    EXPECT_EQ(to_text(-2.25).view(), "-2.250000");
    EXPECT_EQ(to_text(Point{3, -4}).view(), "3 -4");
}

TEST(ToText, EveryDoubleFitsWhole)
{
    const DoubleText largest = to_text(-DBL_MAX);
    // A sign, 309 integer digits, the point and six decimals.
    EXPECT_EQ(largest.length(), 317);
    EXPECT_EQ(largest.view().substr(0, 5), "-1797");
    // The sign is at index 0 and the integer digits fill 1 to 309, so the point is at 310.
    EXPECT_EQ(largest.view().substr(310), ".000000");
    // 301 integer digits, the point and six decimals make 308.
    EXPECT_EQ(to_text(1e300).length(), 308);
}

TEST(CaseMapping, UnitByUnit)
{
    EXPECT_EQ(to_lower(String()), u"");
    // Letters beyond ASCII are mapped too, here a Latin and a Cyrillic one.
    EXPECT_EQ(to_lower(String(u"AbC\u00C9\u0414")), u"abc\u00E9\u0434");
    EXPECT_EQ(to_upper(String(u"abc\u00E9")), u"ABC\u00C9");
}

TEST(TextOperators, AppendAndChain)
{
    String wide;
    // Narrow text is converted as it is appended, and nothing is put between the parts: the 1 of
    // the point follows the accented letter directly.
    wide << 5 << "x" << u"y" << String(u"z") << NarrowString("\xE9") << Point{1, 2};
    EXPECT_EQ(wide, u"5xyz\u00E9"
                    u"1 2");

    NarrowString narrow;
    narrow << "n=" << -3 << String(u" \u00E9") << u"!";
    EXPECT_EQ(narrow, "n=-3 \xE9!");
}

TEST(PowerOfTen, Scales)
{
    EXPECT_DOUBLE_EQ(times_power_of_ten(1.5, 3), 1500.0);
    EXPECT_DOUBLE_EQ(times_power_of_ten(2.0, -2), 0.02);
    // A power of zero gives the number back unchanged, so this can be compared exactly.
    EXPECT_EQ(times_power_of_ten(7.0, 0), 7.0);
}

} // namespace
