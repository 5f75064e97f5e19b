/*
 * Checks the platform's 16-bit wide-character functions: copying, comparing, searching, case and
 * character classes, and conversion between text and numbers. Most checks run against literal
 * results, often in tables whose rows give the input, the value and how many units the parser must
 * consume. The decimal parser is also compared with the host's strtod on random texts. Results are
 * wrapped in std::u16string where content rather than addresses must be compared. The tests are
 * independent of each other, but errno is shared by the process's runtime, so it is cleared before
 * a range error is looked for.
 */
#include "platform/base/wide_string.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

TEST(WideString, CopyConcatenateAndMeasure)
{
    WCHAR buffer[16];
    EXPECT_EQ(wcslen(u""), 0u);
    EXPECT_EQ(wcslen(u"Pelmora"), 7u);
    EXPECT_EQ(wcsnlen(u"Pelmora", 3), 3u);
    wcscpy(buffer, u"Ra ");
    wcscat(buffer, u"6h");
    EXPECT_EQ(std::u16string(buffer), u"Ra 6h");
    // Takes at most three units, "45m", and adds a terminator after them, unlike wcsncpy below.
    wcsncat(buffer, u"45m30s", 3);
    EXPECT_EQ(std::u16string(buffer), u"Ra 6h45m");

    // wcsncpy pads with zeros and leaves no terminator when the source fills
    // the count.
    for (WCHAR& c : buffer)
        c = u'#';
    // Two letters and two zeros fill the count of four; the fifth unit must still be '#'. The
    // explicit length of 5 in the check keeps the zeros from ending the comparison early.
    wcsncpy(buffer, u"ab", 4);
    EXPECT_EQ(std::u16string(buffer, 5), std::u16string(u"ab\0\0#", 5));
    // Writes just three units. The zero after "abc" is left over from the call before, not a
    // terminator written by this one.
    wcsncpy(buffer, u"abcdef", 3);
    EXPECT_EQ(std::u16string(buffer, 5), std::u16string(u"abc\0#", 5));
}

TEST(WideString, CompareAndSearch)
{
    EXPECT_EQ(wcscmp(u"abc", u"abc"), 0);
    EXPECT_LT(wcscmp(u"abc", u"abd"), 0);
    EXPECT_GT(wcscmp(u"abc", u"ab"), 0);
    EXPECT_LT(wcscmp(u"Z", u"a"), 0);
    EXPECT_GT(wcscmp(u"\u00e9", u"z"), 0); // unit order, not the host's collation
    // Six units cover "GPGGA,", so the differing digit after the comma is not reached.
    EXPECT_EQ(wcsncmp(u"GPGGA,1", u"GPGGA,2", 6), 0);
    EXPECT_NE(wcsncmp(u"GPGGA", u"GPRMC", 5), 0);

    EXPECT_EQ(_wcsicmp(u"Software\\TARQ", u"SOFTWARE\\tarq"), 0);
    EXPECT_EQ(_wcsicmp(u"\u00c9t\u00e9", u"\u00e9T\u00c9"), 0);
    EXPECT_EQ(_wcsicmp(u"\u0416", u"\u0436"), 0);
    // Plain unit order would agree here only for equal case: 'B' is 0x42 and 'a' is 0x61, so
    // without folding the sign would be the opposite.
    EXPECT_LT(_wcsicmp(u"apple", u"Banana"), 0);
    EXPECT_LT(_wcsicmp(u"_", u"A"), 0); // compared in lower case: 0x5F < 0x61
    EXPECT_EQ(_wcsnicmp(u"COM1:", u"com2:", 3), 0);
    EXPECT_EQ(_stricmp("Log", "LOG"), 0);
    EXPECT_LT(_strnicmp("abc", "ABD", 3), 0);

    const WCHAR* path = u"\\My Documents\\move2.txt";
    EXPECT_EQ(wcschr(path, u'\\'), path);
    // The first backslash is at 0, "My Documents" fills 1 to 12, and the second backslash is at
    // 13.
    EXPECT_EQ(wcsrchr(path, u'\\'), path + 13);
    // The terminator counts as part of the text and can be searched for.
    EXPECT_EQ(wcschr(path, u'\0'), path + wcslen(path));
    EXPECT_EQ(wcschr(path, u'?'), nullptr);
    EXPECT_EQ(wcsstr(path, u"move"), path + 14);
    EXPECT_EQ(wcsstr(path, u""), path);
    EXPECT_EQ(wcsstr(path, u"moves"), nullptr);
    EXPECT_EQ(wcspbrk(path, u".x"), path + 19);
    EXPECT_EQ(wcsspn(u"  \tx", u" \t"), 3u);
    EXPECT_EQ(wcscspn(u"abc,def", u",;"), 3u);
    // An array, not a pointer to a literal, because the result of wcschr is written through.
    WCHAR mutable_text[] = u"a,b";
    *wcschr(mutable_text, u',') = u';';
    EXPECT_EQ(std::u16string(mutable_text), u"a;b");
}

TEST(WideString, CaseMappingAndClasses)
{
    struct Pair {
        WCHAR lower;
        WCHAR upper;
    };
    // Each pair must map both ways. The distance between the cases varies: 0x20 for most Latin-1
    // letters, 1 for 0x101, and 0xFF has its capital far away at 0x178, so a fixed offset would
    // not do.
    const Pair pairs[] = {
        {u'a', u'A'},   {u'z', u'Z'},   {0xE0, 0xC0},   {0xFE, 0xDE},   {0xFF, 0x178},
        {0x101, 0x100}, {0x17A, 0x179}, {0x142, 0x141}, {0x3B1, 0x391}, {0x3C9, 0x3A9},
        {0x3AC, 0x386}, {0x3CE, 0x38F}, {0x430, 0x410}, {0x44F, 0x42F}, {0x451, 0x401},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(towupper(p.lower), p.upper) << int(p.lower);
        EXPECT_EQ(towlower(p.upper), p.lower) << int(p.upper);
        EXPECT_TRUE(iswlower(p.lower) && iswupper(p.upper) && iswalpha(p.lower) && iswalpha(p.upper));
    }
    // No case: unchanged.
    for (WCHAR c : {WCHAR(u'1'), WCHAR(u'_'), WCHAR(0xD7), WCHAR(0xF7), WCHAR(0xDF), WCHAR(0x20AC), WCHAR(0x4E00)}) {
        // 0xD7 and 0xF7 are the times and division signs, which lie 0x20 apart among the accented
        // letters and must not be taken for a pair. 0xDF, the sharp s, has no one-unit capital
        // here.
        EXPECT_EQ(towupper(c), c);
        EXPECT_EQ(towlower(c), c);
    }
    // These three map one way only, so they cannot stand in the table of pairs: 'i' goes back to
    // 'I', not to 0x130.
    EXPECT_EQ(towlower(WCHAR(0x130)), u'i');
    EXPECT_EQ(towupper(WCHAR(0x131)), u'I');
    EXPECT_EQ(towupper(WCHAR(0x3C2)), WCHAR(0x3A3)); // final sigma

    // Digits are the ASCII ten only, so a digit's value is c - '0'.
    for (WCHAR c = u'0'; c <= u'9'; ++c)
        EXPECT_TRUE(iswdigit(c) && iswctype(c, _DIGIT) && iswxdigit(c) && iswalnum(c));
    // The neighbours of the ASCII digits, and digits of other scripts and forms, which iswdigit
    // must refuse.
    for (WCHAR c : {WCHAR(u'a' - 1), WCHAR(u'/'), WCHAR(u':'), WCHAR(0x0660), WCHAR(0xFF10), WCHAR(0xB2)})
        EXPECT_FALSE(iswdigit(c)) << int(c);
    for (WCHAR c : {WCHAR(u' '), WCHAR(u'\t'), WCHAR(u'\n'), WCHAR(u'\v'), WCHAR(u'\f'), WCHAR(u'\r'), WCHAR(0xA0),
                    WCHAR(0x3000), WCHAR(0x2009)})
        EXPECT_TRUE(iswspace(c) && iswctype(c, _SPACE)) << int(c);
    for (WCHAR c : {WCHAR(u'x'), WCHAR(u'0'), WCHAR(u'_'), WCHAR(0)})
        EXPECT_FALSE(iswspace(c));
    EXPECT_TRUE(iswpunct(u',') && iswpunct(u'_') && iswpunct(WCHAR(0xBF)));
    EXPECT_FALSE(iswpunct(u'a') || iswpunct(u' '));
    EXPECT_TRUE(iswcntrl(u'\n') && !iswprint(u'\n') && iswprint(u'a'));
    // The narrow test differs from the wide one: 0xA0 is no space here. It must also take -1, the
    // usual end-of-file value, and answer no.
    EXPECT_TRUE(_isctype(' ', _SPACE) && _isctype('7', _DIGIT) && !_isctype(0xA0, _SPACE) && !_isctype(-1, _DIGIT));
}

TEST(WideString, Wcstod)
{
    struct Case {
        const WCHAR* text;
        double value;
        // Units from the start of the text to the end pointer, leading spaces included; 0 means
        // that no number was found and the pointer stays at the start.
        int consumed;
    };
    // An exponent without digits is given back, so "2e+" consumes one unit. Hexadecimal and "inf"
    // are not read: "0x10" stops after its first zero.
    const Case cases[] = {
        {u"5.147780000000000e+001", 51.4778, 22},
        {u"  -1.5", -1.5, 6},
        {u"+.5", 0.5, 3},
        {u"5.", 5.0, 2},
        {u"1e5", 1e5, 3},
        {u"1E-2x", 0.01, 4},
        {u"2e", 2.0, 1},
        {u"2e+", 2.0, 1},
        {u"3.5,4", 3.5, 3},
        {u"3,5", 3.0, 1}, // a comma is never a decimal point
        {u".", 0.0, 0},
        {u"-", 0.0, 0},
        {u"abc", 0.0, 0},
        {u"", 0.0, 0},
        {u"inf", 0.0, 0},
        {u"0x10", 0.0, 1},
        {u"\u3000 7", 7.0, 3},
        {u"0.1000000000000000055511151231257827", 0.1, 36},
    };
    for (const Case& c : cases) {
        WCHAR* end = nullptr;
        double value = wcstod(c.text, &end);
        // Compared for exact equality, so the parser must round correctly; the text's length is
        // printed to identify a failing row.
        EXPECT_EQ(value, c.value) << std::u16string(c.text).size();
        EXPECT_EQ(end - c.text, c.consumed);
    }
    errno = 0;
    EXPECT_EQ(wcstod(u"1e400", nullptr), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(wcstod(u"-1e400", nullptr), -HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    // Too small a value gives zero and also reports a range error.
    EXPECT_EQ(wcstod(u"1e-400", nullptr), 0.0);
    EXPECT_EQ(errno, ERANGE);
    // The leading zeros count towards the size: this is 1e-325, below half the smallest double,
    // though 1e-320 alone could be represented.
    EXPECT_EQ(wcstod(u"0.00001e-320", nullptr), 0.0);
    EXPECT_EQ(_wtof(u" 2.25m"), 2.25);
}

// The host's strtod in the "C" locale is correctly rounded: the oracle for
// random decimal texts.
TEST(WideString, WcstodAgreesWithTheHostRuntime)
{
    // The fixed seed repeats the same texts on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(99);
    std::uniform_int_distribution<int> digit(0, 9), digits(1, 25), exponent(-330, 330), choice(0, 3);
    for (int i = 0; i < 20000; ++i) {
        std::string text = choice(random) == 0 ? "-" : "";
        int n = digits(random);
        // The point may come before the first digit. When it equals n, the loop never reaches it
        // and the text has no point.
        int point = std::uniform_int_distribution<int>(0, n)(random);
        for (int k = 0; k < n; ++k) {
            if (k == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        // About three texts in four get an exponent. Dividing it by 1 to 4 favours moderate values
        // while still reaching overflow and underflow.
        if (choice(random) != 0)
            text += "e" + std::to_string(exponent(random) / (choice(random) + 1));
        std::u16string wide(text.begin(), text.end());
        double expected = std::strtod(text.c_str(), nullptr);
        WCHAR* end = nullptr;
        ASSERT_EQ(wcstod(wide.c_str(), &end), expected) << text;
        // The whole text is a valid number, so nothing may be left over.
        ASSERT_EQ(static_cast<std::size_t>(end - wide.c_str()), wide.size()) << text;
    }
}

TEST(WideString, WcstolAndFriendsUseTheDevicesThirtyTwoBitLong)
{
    struct Case {
        const WCHAR* text;
        int base;
        LONG value;
        int consumed;
        bool range_error;
    };
    // Base 0 lets the prefix decide: "017" is octal, 8 + 7 = 15. Out of range, the value is
    // clamped but the digits are still consumed, all 20 of them in the longest row. Base 1 is
    // invalid and consumes nothing. The lowest value is written as a subtraction because
    // 2147483648 does not fit an int.
    const Case cases[] = {
        {u"42", 10, 42, 2, false},
        {u"  -17xyz", 10, -17, 5, false},
        {u"+8", 10, 8, 2, false},
        {u"0x1F", 16, 31, 4, false},
        {u"0x1F", 0, 31, 4, false},
        {u"017", 0, 15, 3, false},
        {u"0xg", 16, 0, 1, false},
        {u"z", 36, 35, 1, false},
        {u"2147483647", 10, 2147483647, 10, false},
        {u"2147483648", 10, 2147483647, 10, true},
        {u"-2147483648", 10, -2147483647 - 1, 11, false},
        {u"-2147483649", 10, -2147483647 - 1, 11, true},
        {u"99999999999999999999", 10, 2147483647, 20, true},
        {u"", 10, 0, 0, false},
        {u"-", 10, 0, 0, false},
        {u"12", 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        WCHAR* end = nullptr;
        errno = 0;
        EXPECT_EQ(wcstol(c.text, &end, c.base), c.value) << std::u16string(c.text).size();
        EXPECT_EQ(end - c.text, c.consumed);
        EXPECT_EQ(errno == ERANGE, c.range_error);
    }
    errno = 0;
    EXPECT_EQ(wcstoul(u"4294967295", nullptr, 10), 4294967295u);
    EXPECT_EQ(errno, 0);
    EXPECT_EQ(wcstoul(u"4294967296", nullptr, 10), 4294967295u);
    EXPECT_EQ(errno, ERANGE);
    // A minus sign is accepted and the value wraps round modulo 2 to the power 32.
    EXPECT_EQ(wcstoul(u"-1", nullptr, 10), 4294967295u);
    EXPECT_EQ(wcstoul(u"ffFF", nullptr, 16), 65535u);

    EXPECT_EQ(_wtoi(u"2491"), 2491);
    EXPECT_EQ(_wtol(u" -12abc"), -12);
    EXPECT_EQ(_wtol(u"Sirius"), 0);
    EXPECT_EQ(_ttoi(_T("7")), 7);
}

TEST(WideString, IntegersToText)
{
    WCHAR wide[40];
    char narrow[40];
    EXPECT_EQ(std::u16string(_itow(-2491, wide, 10)), u"-2491");
    EXPECT_EQ(std::u16string(_itow(255, wide, 16)), u"ff");
    // Only base 10 writes a minus sign; other bases show the 32-bit pattern. So -42 in octal below
    // is 4294967296 - 42, written 37777777726.
    EXPECT_EQ(std::u16string(_itow(-1, wide, 16)), u"ffffffff");
    EXPECT_EQ(std::u16string(_itow(5, wide, 2)), u"101");
    EXPECT_EQ(std::u16string(_ltow(-2147483647 - 1, wide, 10)), u"-2147483648");
    EXPECT_EQ(std::u16string(_ultow(4294967295u, wide, 36)), u"1z141z3");
    EXPECT_STREQ(_itoa(0, narrow, 10), "0");
    EXPECT_STREQ(_itoa(-42, narrow, 10), "-42");
    EXPECT_STREQ(_ltoa(-42, narrow, 8), "37777777726");
    EXPECT_STREQ(_ultoa(42, narrow, 10), "42");
    // An invalid base leaves an empty string.
    EXPECT_STREQ(_itoa(42, narrow, 1), "");

    WCHAR text[] = u"Stra\u00dfe \u00e9t\u00e9";
    // Changes the array in place and returns it, so the next call starts from the capitals. The
    // sharp s stays as it is, since the length cannot grow.
    EXPECT_EQ(std::u16string(_wcsupr(text)), u"STRA\u00dfE \u00c9T\u00c9");
    EXPECT_EQ(std::u16string(_wcslwr(text)), u"stra\u00dfe \u00e9t\u00e9");
}

} // namespace
