/*
 * Pins down the behaviour of CString: construction, direct buffer access, searching, editing,
 * comparison and formatting. Most checks pass the result through a small UTF-8 helper and compare
 * it with a plain literal. Out-of-range positions and counts are expected to be clamped or
 * answered with -1 rather than to fail. Several tests edit one string step by step, so each
 * expectation depends on the lines before it.
 */
#include "platform/framework/cstring.h"

#include "platform/base/codepage.h"
#include "platform/base/wide_string.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::string utf8(const CString& s) { return platform::utf8_from_utf16(std::u16string(s.view())); }

TEST(CString, ConstructionAndConversion)
{
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_EQ(CString().GetLength(), 0);
    // Even an empty string must convert to a readable pointer to a terminator, not to null.
    EXPECT_EQ(wcslen(static_cast<LPCTSTR>(CString())), 0u);
    EXPECT_EQ(CString(u"Pelmora").GetLength(), 7);
    EXPECT_EQ(utf8(CString(u"Pelmora", 3)), "Pel");
    EXPECT_EQ(utf8(CString(u'-', 3)), "---");
    // The cast picks the wide constructor; a bare nullptr would fit the 8-bit one equally well.
    EXPECT_TRUE(CString(static_cast<LPCTSTR>(nullptr)).IsEmpty());
    // 8-bit text is Windows-1252.
    EXPECT_EQ(utf8(CString("caf\xe9 \x80")), "caf\u00e9 \u20ac");
    CString s;
    s = "\x9c";
    // In Windows-1252 the byte 0x9C is U+0153. Widening the byte as it stands would give the
    // control code U+009C.
    EXPECT_EQ(s.GetAt(0), WCHAR(0x0153));
    s = u'x';
    EXPECT_EQ(utf8(s), "x");
    LPCTSTR raw = s;
    EXPECT_EQ(raw[0], u'x');
    EXPECT_EQ(raw[1], u'\0');
}

// Between GetBuffer and ReleaseBuffer the caller writes straight into the string's storage, and
// the length is settled again by the release.
TEST(CString, BufferProtocol)
{
    // The registry read: reserve, fill, set the length explicitly.
    CString value;
    LPTSTR buffer = value.GetBuffer(20);
    wcscpy(buffer, u"\\Storage Card");
    value.ReleaseBuffer();
    EXPECT_EQ(utf8(value), "\\Storage Card");

    buffer = value.GetBuffer(40);
    // The zero lies inside the old text. A release with 8 counts across it, while a release with
    // -1 stops there and yields 3.
    buffer[3] = 0;
    value.ReleaseBuffer(8); // explicit length keeps the units, zero included
    EXPECT_EQ(value.GetLength(), 8);
    value.ReleaseBuffer(-1); // measures up to the first zero
    EXPECT_EQ(value.GetLength(), 3);
    value = u"abc";
    // Asking for less room than the text occupies must not shorten it.
    value.GetBuffer(0);
    value.ReleaseBuffer();
    EXPECT_EQ(utf8(value), "abc");

    // The length becomes 5 at once and the first three units are kept, so filling positions 3 and
    // 4 completes the text.
    buffer = value.GetBufferSetLength(5);
    EXPECT_EQ(value.GetLength(), 5);
    buffer[3] = u'd';
    buffer[4] = u'e';
    value.ReleaseBuffer();
    EXPECT_EQ(utf8(value), "abcde");

    // A buffer filled without a terminator is cut at the reserved length.
    buffer = value.GetBuffer(6);
    // This overwrites all six reserved units, including the place of the old terminator after
    // "abcde". Measuring must therefore stop at the reservation.
    for (int i = 0; i < 6; ++i)
        buffer[i] = u'z';
    value.ReleaseBuffer();
    EXPECT_EQ(utf8(value), "zzzzzz");
}

TEST(CString, ExtractionAndSearchTable)
{
    const CString text(u"Ra  6h 45m");
    struct Case {
        CString actual;
        const char* expected;
    };
    // The text is ten units long, with the first digit at index 4. Negative counts act as 0, and a
    // negative start moves to 0 without using up the count, so Mid(-3, 2) still gives two units.
    // The span arguments are sets, so "aR" matches "Ra" in either order.
    const Case cases[] = {
        {text.Left(2), "Ra"},
        {text.Left(0), ""},
        {text.Left(99), "Ra  6h 45m"},
        {text.Left(-1), ""},
        {text.Right(3), "45m"},
        {text.Right(99), "Ra  6h 45m"},
        {text.Mid(4), "6h 45m"},
        {text.Mid(4, 2), "6h"},
        {text.Mid(-3, 2), "Ra"},
        {text.Mid(8, 99), "5m"},
        {text.Mid(99), ""},
        {text.Mid(2, -1), ""},
        {text.SpanIncluding(u"aR"), "Ra"},
        {text.SpanExcluding(u"0123456789"), "Ra  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(c.actual), c.expected);

    EXPECT_EQ(text.Find(u'h'), 5);
    EXPECT_EQ(text.Find(u'R', 1), -1);
    EXPECT_EQ(text.Find(u'm', 99), -1);
    EXPECT_EQ(text.Find(u"45"), 7);
    // The match begins at 7, so a search starting from 8 sees just the "5" and misses it.
    EXPECT_EQ(text.Find(u"45", 8), -1);
    EXPECT_EQ(text.Find(u""), 0);
    EXPECT_EQ(text.ReverseFind(u' '), 6);
    EXPECT_EQ(text.ReverseFind(u'x'), -1);
    EXPECT_EQ(text.FindOneOf(u"0123456789"), 4);
    EXPECT_EQ(text.FindOneOf(u"xyz"), -1);
    EXPECT_EQ(text[0], u'R');
    EXPECT_EQ(text.GetAt(9), u'm');
}

TEST(CString, EditingTable)
{
    CString s(u"a.b.c");
    EXPECT_EQ(s.Replace(u'.', u','), 2);
    EXPECT_EQ(utf8(s), "a,b,c");
    EXPECT_EQ(s.Replace(u",", u" - "), 2);
    EXPECT_EQ(utf8(s), "a - b - c");
    EXPECT_EQ(s.Replace(u" - ", u""), 2);
    EXPECT_EQ(utf8(s), "abc");
    // An empty search text matches nothing here, although Find reports it at 0. Replacing at every
    // empty match would have no natural end.
    EXPECT_EQ(s.Replace(u"", u"x"), 0);
    EXPECT_EQ(s.Replace(u"b", u"bb"), 1); // the replacement is not searched again
    EXPECT_EQ(utf8(s), "abbc");
    EXPECT_EQ(s.Remove(u'b'), 2);
    EXPECT_EQ(utf8(s), "ac");
    // Insert returns the new length and clamps its position: 99 appends and -5 goes to the front,
    // taking "ac" to ">abcd".
    EXPECT_EQ(s.Insert(1, u'b'), 3);
    EXPECT_EQ(s.Insert(99, u"d"), 4);
    EXPECT_EQ(s.Insert(-5, u">"), 5);
    EXPECT_EQ(utf8(s), ">abcd");
    // Delete removes one unit by default and also returns the new length. Counts running past the
    // end are cut, and a start beyond the end changes nothing.
    EXPECT_EQ(s.Delete(0), 4);
    EXPECT_EQ(s.Delete(2, 99), 2);
    EXPECT_EQ(s.Delete(99, 1), 2);
    EXPECT_EQ(utf8(s), "ab");
    s.SetAt(0, u'A');
    EXPECT_EQ(utf8(s), "Ab");

    CString t(u" \t 12g 05m \r\n");
    // Trimming works in place, so each check takes a fresh copy and leaves the original for the
    // next one.
    EXPECT_EQ(utf8(CString(t).TrimLeft()), "12g 05m \r\n");
    EXPECT_EQ(utf8(CString(t).TrimRight()), " \t 12g 05m");
    EXPECT_EQ(utf8(CString(t).Trim()), "12g 05m");
    EXPECT_EQ(utf8(CString(u"  ").Trim()), "");
    EXPECT_EQ(utf8(CString(u"xx1xx").TrimLeft(u'x')), "1xx");
    EXPECT_EQ(utf8(CString(u"xy1yx").TrimRight(u"xy")), "xy1");
    // Sharp s has no single-unit capital in the ordinary case mapping, so it stays and the length
    // does not change.
    EXPECT_EQ(utf8(CString(u"Stra\u00dfe \u00e9t\u00e9").MakeUpper()), "STRA\u00dfE \u00c9T\u00c9");
    EXPECT_EQ(utf8(CString(u"\u0413\u0420\u0410\u0414").MakeLower()), "\u0433\u0440\u0430\u0434");
    EXPECT_EQ(utf8(CString(u"abc").MakeReverse()), "cba");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, ConcatenationAndComparison)
{
    CString a(u"Ra");
    CString b = a + u" " + CString(u"6h") + u'm';
    EXPECT_EQ(utf8(b), "Ra 6hm");
    EXPECT_EQ(utf8(u"<" + a), "<Ra");
    EXPECT_EQ(utf8(u'<' + a), "<Ra");
    a += u"!";
    a += u'?';
    a += "\xe9";
    a += CString(u".");
    EXPECT_EQ(utf8(a), "Ra!?\u00e9.");
    a = a;                           // self-assignment keeps the text
    // The source points into the string's own storage, so the text has to be taken before that
    // storage is overwritten or released.
    a = static_cast<LPCTSTR>(a) + 2; // assignment from its own text
    EXPECT_EQ(utf8(a), "!?\u00e9.");

    EXPECT_TRUE(CString(u"x") == u"x");
    EXPECT_TRUE(u"x" == CString(u"x"));
    EXPECT_TRUE(CString(u"x") != CString(u"y"));
    EXPECT_TRUE(CString(u"x") != u"X");
    EXPECT_TRUE(CString(u"abc") < CString(u"abd"));
    // Ordering goes by code unit: "B" is 0x42 and "a" is 0x61, so capitals sort before small
    // letters.
    EXPECT_TRUE(CString(u"B") < u"a");
    EXPECT_TRUE(CString(u"b") > CString(u"a"));
    EXPECT_TRUE(CString(u"a") <= CString(u"a") && CString(u"a") >= CString(u"a"));
    EXPECT_EQ(CString(u"abc").Compare(u"abc"), 0);
    EXPECT_LT(CString(u"abc").Compare(u"abd"), 0);
    EXPECT_GT(CString(u"b").Compare(u"B"), 0);
    EXPECT_EQ(CString(u"Emdata").CompareNoCase(u"EMDATA"), 0);
    EXPECT_LT(CString(u"alpha").CompareNoCase(u"Beta"), 0);
    // Null is accepted and orders below any text that is not empty.
    EXPECT_GT(CString(u"x").Compare(nullptr), 0);

    // Ordered containers work through operator<.
    std::map<CString, int> by_name{{CString(u"Vega"), 1}, {CString(u"Deneb"), 2}};
    EXPECT_EQ(by_name.begin()->second, 2);
}

TEST(CString, Format)
{
    CString s;
    s.Format(u"%2dg %2dm", 5, 30);
    EXPECT_EQ(utf8(s), " 5g 30m");
    CString label(u"km");
    // A CString handed directly to %s prints its text, just as the explicit pointer cast does
    // below.
    s.Format(u"%s", label);
    EXPECT_EQ(utf8(s), "km");
    s.Format(u"%4.1lf %s", 12.25, static_cast<LPCTSTR>(label));
    // 12.25 is exact in binary, so this is a true tie. It must round away from zero to 12.3, where
    // rounding half to even would print 12.2.
    EXPECT_EQ(utf8(s), "12.3 km");
    // Its own text as an argument.
    s.Format(u"[%s]", s);
    // The result has to be complete before the old text is given up, because the argument still
    // reads from it.
    EXPECT_EQ(utf8(s), "[12.3 km]");
    s.AppendFormat(u"%d", 7);
    EXPECT_EQ(utf8(s), "[12.3 km]7");
    s.Format(u"%.15le", 0.5);
    EXPECT_EQ(wcstod(s, nullptr), 0.5);
}

} // namespace
