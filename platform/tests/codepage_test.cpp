/*
 * Checks the conversions between Windows-1252, UTF-16 and UTF-8. The Win32-style calls are tested
 * in both directions for their results, their size probes and the error codes they leave, and
 * glibc's iconv serves as an independent table where it is available. The UTF-8 helpers are tested
 * apart, with malformed input that must turn into replacement characters instead of failing.
 */
#include "platform/base/codepage.h"
#include "platform/base/errors.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace {

// glibc's own Windows-1252 table, where it defines the byte.
bool host_windows1252(unsigned char byte, char16_t* out)
{
    // The byte order is named in the encoding, so iconv writes no byte order mark and the result
    // is the bare character.
    iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
    // A host without this converter yields false for every byte, and the test then goes on without
    // the comparison.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    char in[1] = {static_cast<char>(byte)};
    unsigned char result[4] = {};
    char* in_p = in;
    char* out_p = reinterpret_cast<char*>(result);
    size_t in_left = 1, out_left = sizeof result;
    // Success means exactly one UTF-16 unit: 2 of the 4 output bytes must be left. A byte the
    // host's table leaves undefined makes iconv return -1.
    bool ok = iconv(cd, &in_p, &in_left, &out_p, &out_left) != static_cast<size_t>(-1) && out_left == 2;
    iconv_close(cd);
    *out = static_cast<char16_t>(result[0] | (result[1] << 8));
    // The descriptor is closed by now on both outcomes. After a failure *out holds no useful
    // character, so callers go by this result.
    return ok;
}

TEST(Codepage, EveryByteRoundTripsAndMatchesTheHostTable)
{
    char bytes[256];
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<char>(i);
    WCHAR wide[256];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, bytes, 256, wide, 256), 256);
    // Counts the bytes the host could judge; it stays 0 when there is no converter.
    int checked_against_host = 0;
    for (int i = 0; i < 256; ++i) {
        char16_t host;
        if (host_windows1252(static_cast<unsigned char>(i), &host)) {
            EXPECT_EQ(wide[i], host) << "byte " << i;
            ++checked_against_host;
        }
    }
    // The five bytes Windows-1252 leaves undefined keep their value.
    for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(wide[undefined], undefined);
    // Fixed samples that hold even when the host offers no table: the euro sign, a capital Y with
    // diaeresis, and a letter whose value is the same in both sets.
    EXPECT_EQ(wide[0x80], 0x20AC);
    EXPECT_EQ(wide[0x9F], 0x0178);
    EXPECT_EQ(wide[0xE9], 0x00E9);

    char back[256];
    // Starts as TRUE, so the call has to clear it for the check below to pass.
    BOOL used_default = TRUE;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, wide, 256, back, 256, nullptr, &used_default), 256);
    EXPECT_FALSE(used_default);
    EXPECT_EQ(std::string(back, 256), std::string(bytes, 256));
    if (checked_against_host) {
        // 256 bytes less the five undefined ones.
        EXPECT_EQ(checked_against_host, 251);
    }
}

TEST(Codepage, UnmappableCharactersBecomeTheDefaultCharacter)
{
    const WCHAR text[] = u"A\u0100\u4e00\U0001F600z";
    char out[16];
    BOOL used_default = FALSE;
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, &used_default);
    // One byte per unit, the terminator included: a surrogate pair is two.
    ASSERT_EQ(n, 7);
    EXPECT_STREQ(out, "A????z");
    EXPECT_TRUE(used_default);

    // A count of 1 converts just that character and writes no terminator, so only out[0] is looked
    // at. The caller's "*" takes the place of "?".
    n = WideCharToMultiByte(CP_ACP, 0, u"\u0100", 1, out, sizeof out, "*", nullptr);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(out[0], '*');

    // The expected literal is split after \x80 because a hex escape takes in all hex digits that
    // follow, and the "5" would become part of it.
    EXPECT_EQ(platform::windows1252_from_wide(u"\u00e9t\u00e9 \u20ac5 \u03c0"), "\xe9t\xe9 \x80"
                                                                                "5 ?");
}

// With the flag, a letter and its combining mark become one byte where the code page has the
// composed letter. S with caron gives 0x8A, but q with acute has no such form, so the q stays and
// its mark becomes "?".
TEST(Codepage, CompositeCheckComposesAccentedLetters)
{
    const WCHAR decomposed[] = u"e\u0301te\u0301 S\u030C q\u0301";
    char out[16];
    int n = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, decomposed, -1, out, sizeof out, nullptr, nullptr);
    EXPECT_STREQ(out, "\xe9t\xe9 \x8a q?");
    // Eight characters and the terminator.
    EXPECT_EQ(n, 9);
    // Without the flag each combining mark is a character of its own.
    WideCharToMultiByte(CP_ACP, 0, decomposed, -1, out, sizeof out, nullptr, nullptr);
    EXPECT_STREQ(out, "e?te? S? q?");
}

TEST(Codepage, SizeProbeAndErrors)
{
    // Probe: capacity 0 asks for the size; -1 counts the terminator.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    // An explicit count converts only that many bytes, so the terminator is not counted.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, nullptr, 0), 2);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4);

    WCHAR wide[3] = {u'#', u'#', u'#'};
    SetLastError(0);
    // Four units are needed, terminator included, and there is room for three. The call returns 0
    // rather than a shortened count.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    char narrow[2];
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", 3, narrow, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // Counted text carries no terminator of its own.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 3), 3);
    EXPECT_EQ(std::u16string(wide, 3), u"abc");

    struct BadCall {
        UINT code_page;
        LPCSTR bytes;
        int count;
        int capacity;
    };
    // One fault per call: null input, a count of 0, a negative count other than -1, a negative
    // capacity, and UTF-8 as the code page, which this call does not accept.
    for (const BadCall& bad :
         {BadCall{CP_ACP, nullptr, 3, 8}, BadCall{CP_ACP, "abc", 0, 8}, BadCall{CP_ACP, "abc", -2, 8},
          BadCall{CP_ACP, "abc", 3, -1}, BadCall{65001, "abc", 3, 8}}) {
        WCHAR out[8];
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(bad.code_page, 0, bad.bytes, bad.count, out, bad.capacity), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, nullptr, 3, narrow, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A null output is accepted only with capacity 0, as in the probes above; with room claimed it
    // is an error.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 3), 0);
}

TEST(Codepage, Utf8AtTheHostBoundary)
{
    // Covers sequences of one to four bytes; the last character is a surrogate pair in UTF-16 and
    // a single four-byte sequence in UTF-8.
    const std::u16string text = u"Caf\u00e9 \u20ac \u4e00 \U0001F600";
    std::string utf8 = platform::utf8_from_utf16(text);
    EXPECT_EQ(utf8, "Caf\xc3\xa9 \xe2\x82\xac \xe4\xb8\x80 \xf0\x9f\x98\x80");
    EXPECT_EQ(platform::utf16_from_utf8(utf8), text);

    struct IllFormed {
        std::string input;
        std::u16string expected;
    };
    // The number of replacement characters matters too. C0 can never lead a sequence, so C0 AF
    // gives two, while a lead byte with its continuation bytes gives one for the whole sequence.
    // An ordinary character after a broken sequence is kept.
    const IllFormed cases[] = {
        {"a\xff"
         "b",
         u"a\ufffdb"},                   // not a lead byte
        {"a\xc3", u"a\ufffd"},           // cut at the end
        {"\xc0\xaf", u"\ufffd\ufffd"},   // overlong (C0 is never a lead)
        {"\xe0\x80\xaf", u"\ufffd"},     // overlong three-byte form
        {"\xed\xa0\x80", u"\ufffd"},     // a surrogate
        {"\xf4\x90\x80\x80", u"\ufffd"}, // past U+10FFFF
        {"\xe2\x82"
         "x",
         u"\ufffdx"}, // cut in the middle
    };
    for (const IllFormed& c : cases)
        EXPECT_EQ(platform::utf16_from_utf8(c.input), c.expected) << c.input;
    // Unpaired surrogates cannot be written as UTF-8.
    EXPECT_EQ(platform::utf8_from_utf16(std::u16string(1, char16_t(0xD800)) + u"x"), "\xef\xbf\xbdx");
}

} // namespace
