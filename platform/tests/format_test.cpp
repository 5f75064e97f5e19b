/*
 * Checks the printf and scanf families for UTF-16 and 8-bit text against the output expected of
 * the device: three-digit exponents, rounding done on decimal digits, and bounded buffers. Fixed
 * forms are laid out as tables of FormatCase; random values are compared with the host's snprintf
 * or read back through wcstod. The last test runs one set of calls under several locales, which
 * are process-wide, so it puts the classic ones back for whatever runs after it.
 */
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/wide_string.h"
#include "platform/framework/cstring.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::format;

std::string utf8(const std::u16string& s) { return platform::utf8_from_utf16(s); }

// actual is computed while the table is built, so the loops over a table just compare.
struct FormatCase {
    std::u16string actual;
    std::u16string expected;
};

// The forms the program writes, each with the text the device shows.
std::vector<FormatCase> device_forms()
{
    // Widths are minimums: %2d shows -3 in full, and the text of %04.4f is already longer than 4.
    // In "(%i%)" the stray % is dropped and the ')' kept. 1.25 under %2.1f is an exact tie and
    // goes up to 1.3.
    return {
        {format(u"%2dg %2dm", 5, 7), u" 5g  7m"},
        {format(u"%2dh %2dm", 23, 59), u"23h 59m"},
        {format(u"%2dg%02dm", -3, 5), u"-3g05m"},
        {format(u"%2dh%02dm", 7, 0), u" 7h00m"},
        {format(u"%i (%i%%)\r\n", 950, 94), u"950 (94%)\r\n"},
        {format(u"%i (%i%)\r\n", 1, 1), u"1 (1)\r\n"},
        {format(u"%d,%d,%d,%d,%d,%d", 2024, 3, 9, 23, 5, 7), u"2024,3,9,23,5,7"},
        {format(u"%04.4f,%c,%05.4f,%c", 4807.038, u'N', 1131.5, u'W'), u"4807.0380,N,1131.5000,W"},
        {format(u"%04.4f", 7.25), u"7.2500"},
        {format(u"%i/%i/%i %i:%i:%lf", 9, 3, 24, 23, 5, 7.25), u"9/3/24 23:5:7.250000"},
        {format(u"%s %i (%3.5f,%3.5f)\r\n", u"Home", 3, 51.5, -0.125), u"Home 3 (51.50000,-0.12500)\r\n"},
        {format(u"COM%i:", 4), u"COM4:"},
        {format(u"Communications Error %d \n%s", 5, u"Opening port."), u"Communications Error 5 \nOpening port."},
        {format(u"%5.1f", 123.46), u"123.5"},
        {format(u"%5.1f", 3.0), u"  3.0"},
        {format(u"$PSRF104,%1.4lf,%1.4lf,0,0,%ld,%d,12,3", 51.4778, -0.0015, 345600L, 1290),
         u"$PSRF104,51.4778,-0.0015,0,0,345600,1290,12,3"},
        {format(u"*%02x\r\n", 0x0a), u"*0a\r\n"},
        {format(u"%i %2.4f'", 51, 28.6668), u"51 28.6668'"},
        {format(u"%i %3.4lf'", 0, 7.5), u"0 7.5000'"},
        {format(u"%2.1f / %2.1f / %2.1f\r\n", 1.25, 0.96, 10.0), u"1.3 / 1.0 / 10.0\r\n"},
        {format(u"%.15le", 1.0), u"1.000000000000000e+000"},
        {format(u"%.15le", -51.4778), u"-5.147780000000000e+001"},
        {format(u"%.15le", 0.000123), u"1.230000000000000e-004"},
        {format(u"%.15le", 0.0), u"0.000000000000000e+000"},
        {format(u"%4.0lf", 999.4), u" 999"},
        {format(u"%4.1lf", 1.234), u" 1.2"},
        {format(u"%5.0lf", -12.0), u"  -12"},
        {format(u"%6.0lf", 3280.0), u"  3280"},
        {format(u"%1.2lf", 1.999), u"2.00"},
        {format(u"%3.0lf", 100.0), u"100"},
        {format(u"%3.1lf", 99.72), u"99.7"},
        {format(u"%4.1lfs", 5.04), u" 5.0s"},
        {format(u"HR %s, V %4.2lf, B-V %4.2lf\n", u"2491", -1.46, 0.0), u"HR 2491, V -1.46, B-V 0.00\n"},
        {format(u"%.1lf", 6.5), u"6.5"},
        {format(u"SOFTWARE\\Widcomm\\BtConfig\\AutoConnect\\%04d", 7),
         u"SOFTWARE\\Widcomm\\BtConfig\\AutoConnect\\0007"},
        {format(u"UTC%+02d", -12), u"UTC-12"},
        {format(u"UTC%+02d", 0), u"UTC+0"},
        {format(u"UTC%+02d", 13), u"UTC+13"},
        {format(u" (%d sats)\r\n", 0), u" (0 sats)\r\n"},
        {format(u"%6.4lf", 30.0), u"30.0000"},
        {format(u"%f", 2.5), u"2.500000"},
        {format(u"%ld", -2147483647L - 1), u"-2147483648"},
    };
}

TEST(Format, DeviceFormsGiveTheDeviceText)
{
    for (const FormatCase& c : device_forms())
        EXPECT_EQ(utf8(c.actual), utf8(c.expected));
}

TEST(Format, FlagsWidthsAndPrecisions)
{
    // A precision cancels the 0 flag, so %08.3d pads with blanks, and precision 0 prints nothing
    // for 0. A negative * width means left-aligned and a negative * precision means none was
    // given, hence 1.500000. %hd keeps 16 bits: 70000 - 65536 = 4464. An unknown conversion prints
    // its letter, as %y does. Infinity is padded with blanks even under 0: "-1.#INF" has 7
    // characters, so width 10 adds three.
    const FormatCase cases[] = {
        {format(u"[%5d|%-5d|%05d|%+d|% d|%+ d]", 42, 42, -42, 42, 42, 42), u"[   42|42   |-0042|+42| 42|+42]"},
        {format(u"[%.3d|%8.3d|%-8.3d|%08.3d]", 7, -7, 7, 7), u"[007|    -007|007     |     007]"},
        {format(u"[%.0d|%.0x|%#.0o]", 0, 0, 0), u"[||0]"},
        {format(u"[%x|%X|%#x|%#X|%#o|%o|%#x]", 0xbeef, 0xbeef, 255, 255, 8, 8, 0), u"[beef|BEEF|0xff|0XFF|010|10|0]"},
        {format(u"[%*d|%-*d|%*d|%.*f|%.*f]", 4, 1, 3, 2, -3, 3, 2, 3.14159, -1, 1.5), u"[   1|2  |3  |3.14|1.500000]"},
        {format(u"[%u|%x|%d]", -1, -1, 4294967295u), u"[4294967295|ffffffff|-1]"},
        {format(u"[%hd|%hu|%lld|%I64d|%I64x]", 70000, -1, 1LL << 40, -(1LL << 40), 1LL << 40),
         u"[4464|65535|1099511627776|-1099511627776|10000000000]"},
        {format(u"[%c|%3c|%-3c|%lc|%C]", u'x', u'y', u'z', u'\u20ac', 'e'), u"[x|  y|z  |\u20ac|e]"},
        {format(u"[%s|%6s|%-6s|%.2s|%6.2s|%S|%hs|%ls|%ws]", u"abc", u"abc", u"abc", u"abc", u"abc", "n\xe9", "n", u"w",
                u"w"),
         u"[abc|   abc|abc   |ab|    ab|n\u00e9|n|w|w]"},
        {format(u"[%s|%.3s]", static_cast<const WCHAR*>(nullptr), static_cast<const WCHAR*>(nullptr)), u"[(null)|(nu]"},
        {format(u"[%%|%5%|%y|%]"), u"[%|%|y|]"},
        {format(u"[%e|%E|%.0e|%#.0e|%11.2e|%-10.2e|]", 1234.5, 0.00012, 5e10, 5.0, -1.5, 1.5),
         u"[1.234500e+003|1.200000E-004|5e+010|5.e+000| -1.50e+000|1.50e+000 |]"},
        {format(u"[%g|%g|%g|%g|%g|%G|%#g|%.3g|%.0g|%g]", 100000.0, 1e6, 1e-4, 1e-5, 0.0, 1e-20, 1.5, 3.14159, 0.5,
                123456789.0),
         u"[100000|1e+006|0.0001|1e-005|0|1E-020|1.50000|3.14|0.5|1.23457e+008]"},
        {format(u"[%f|%.0f|%#.0f|%010.3f|%-10.1f|%+.2f|% .1f]", -0.0, 3.7, 3.0, -3.14159, 2.25, 1.0, 2.0),
         u"[-0.000000|4|3.|-00003.142|2.3       |+1.00| 2.0]"},
        {format(u"[%f|%e|%g|%5.1f|%010f]", INFINITY, -INFINITY, NAN, INFINITY, -INFINITY),
         u"[1.#INF|-1.#INF|1.#QNAN|1.#INF|   -1.#INF]"},
        {format(u"[%p]", reinterpret_cast<const void*>(0xABCDEF)),
         sizeof(void*) == 8 ? u"[0000000000ABCDEF]" : u"[00ABCDEF]"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(utf8(c.actual), utf8(c.expected));
}

// The device's runtime rounds a decimal string, not the binary value:
// exact ties go away from zero, and digits past the 17th are zeros.
TEST(Format, RoundingIsTheDevicesDecimalRounding)
{
    // Each value is first rounded to 17 significant digits: 2.675 is 2.6749999999999998 and goes
    // down, while 0.125 is an exact tie and goes up to 0.13, where the host's printf gives 0.12.
    // Past the 17th digit come zeros, so 1e23, which is 9.9999999999999992e22, prints as
    // 99999999999999992000000.
    const FormatCase cases[] = {
        {format(u"%.2f", 0.125), u"0.13"},
        {format(u"%.0f", 0.5), u"1"},
        {format(u"%.0f", 2.5), u"3"},
        {format(u"%.0f", -2.5), u"-3"},
        {format(u"%.1f", 0.25), u"0.3"},
        {format(u"%.2f", 2.675), u"2.67"}, // 2.67499999999999982236431605997495353221893310546875
        {format(u"%.1f", 0.05), u"0.1"},   // 0.05000000000000000277
        {format(u"%.0f", 0.49999999999999994), u"0"},
        {format(u"%.3f", 9.9995), u"9.999"}, // 9.99949999999999938893...
        {format(u"%.2f", 99.995), u"100.00"},
        {format(u"%.1e", 9.96), u"1.0e+001"},
        {format(u"%.20f", 0.1), u"0.10000000000000001000"},
        {format(u"%.0f", 1e23), u"99999999999999992000000"},
        {format(u"%.17e", 0.1), u"1.00000000000000010e-001"},
        {format(u"%.3f", 0.0004), u"0.000"},
        {format(u"%.3f", -0.0004), u"-0.000"},
        {format(u"%.3f", 0.0005), u"0.001"},
        {format(u"%g", 999999.5), u"1e+006"},
        {format(u"%g", 0.000099999995), u"0.0001"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(utf8(c.actual), utf8(c.expected));
}

// glibc's printf rounds the exact binary value; ours rounds its 17-digit
// decimal. The two agree except where that decimal is an exact tie at the
// cut, and within 17 digits, once glibc's two-digit exponents are widened
// to three.
std::string widen_exponent(std::string text)
{
    std::size_t e = text.find_first_of("eE");
    // Four characters from the e on mean a sign and two digits: "1e+06" becomes "1e+006". "e+100"
    // has five and is left alone.
    if (e != std::string::npos && text.size() - e == 4)
        text.insert(e + 2, "0");
    return text;
}

// Whether the 17 significant digits of value end in 5 followed by zeros
// right after the `kept` first digits.
bool is_decimal_tie(double value, int kept)
{
    char text[64];
    // One digit before the point and 16 after it make 17; fabs keeps the sign out of them.
    std::snprintf(text, sizeof text, "%.16e", std::fabs(value));
    std::string digits;
    // Stops at the e, or the exponent's digits would be taken in too.
    for (const char* p = text; *p && *p != 'e'; ++p)
        if (*p != '.')
            digits.push_back(*p);
    // kept may be 0: 0.5 under %.0f keeps no digit, and its first one is the 5 that decides. Below
    // 0 or from 17 on there is no digit at the cut.
    if (kept < 0 || kept >= 17)
        return false;
    // For 0.125 under %.2f kept is 2 and the digits are 125 followed by zeros: digits[2] is the 5,
    // so this is a tie.
    return digits[static_cast<std::size_t>(kept)] == '5' &&
           digits.find_first_not_of('0', static_cast<std::size_t>(kept) + 1) == std::string::npos;
}

TEST(Format, AgreesWithTheHostRuntimeAwayFromTies)
{
    // A fixed seed repeats the same run, so a failure can be reproduced.
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::uniform_int_distribution<int> precision(0, 10);
    const char* conversions[] = {"f", "e", "g", "E", "G"};
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes run from 1e-12 to about 1e13. The sign alternates with i and the conversion
        // goes round in fives, so each conversion meets both signs.
        double value = mantissa(random) * std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        int p = precision(random);
        const char* conversion = conversions[i % 5];
        // The decimal exponent: 1234.5 gives 3.
        int power = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        // Counts the significant digits that survive: 1234.5 under %.2f keeps 3 + 1 + 2 = 6. The e
        // form keeps one digit before the point and the precision after it; the g form keeps the
        // precision, with 0 taken as 1.
        int kept = conversion[0] == 'f'                           ? power + 1 + p
                   : conversion[0] == 'e' || conversion[0] == 'E' ? p + 1
                                                                  : (p ? p : 1);
        // Beyond 17 digits the host goes on with the binary value's digits where format writes
        // zeros, and on a tie the two may round differently, so neither case can be compared. A
        // negative kept stays in: both sides then round to zero.
        if (kept > 17 || is_decimal_tie(value, kept))
            continue;
        char spec[16];
        // %% leaves a single %, so spec reads like "%.3f"; both formatters are given this same
        // text.
        std::snprintf(spec, sizeof spec, "%%.%d%s", p, conversion);
        char expected[128];
        std::snprintf(expected, sizeof expected, spec, value);
        ++compared;
        ASSERT_EQ(format(spec, value), widen_exponent(expected)) << spec << " of " << value;
    }
    // Guards the skips above: were they to grow, the test could pass having compared almost
    // nothing.
    EXPECT_GT(compared, 15000);
}

TEST(Format, ExponentFormReadsBackWithinItsDigits)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach exponents over the whole range of double; the infinities and NaNs
        // among them are skipped below.
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        std::u16string text = format(u"%.15le", value);
        double back = wcstod(text.c_str(), nullptr);
        // 16 significant digits: within half a unit of the 16th digit, plus
        // the rounding to 17 digits first and half a unit of the double.
        double unit = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 15);
        // Half a unit is for the 16th digit and 0.05 for the earlier rounding at the 17th. The
        // distance to the neighbour towards zero allows for the double's own spacing.
        double tolerance = 0.55 * unit + std::fabs(std::nextafter(value, 0.0) - value);
        ASSERT_LE(std::fabs(back - value), tolerance) << utf8(text);
    }
}

TEST(Format, EightBitFormatsSwapTheStringWidths)
{
    // Wide arguments go through Windows-1252 here: e-acute becomes 0xE9, u-umlaut 0xFC and the
    // euro sign 0x80, while U+4E00 has no place in it and turns into '?'.
    EXPECT_EQ(format("%s|%S|%ls|%hs|%c|%C|%lc", "n", u"w\u00e9\u4e00", u"w", "n", 'c', u'\u00fc', u'\u20ac'),
              "n|w\xe9?|w|n|c|\xfc|\x80");
    EXPECT_EQ(format("%d %ld %f %s", 1, 2L, 3.5, "x"), "1 2 3.500000 x");
    EXPECT_EQ(format("%.15le", 2.0), "2.000000000000000e+000");
}

TEST(Format, ArgumentsAreTakenByTheirTypes)
{
    // A double given to %d is truncated, an integer given to %f converted;
    // a number given to %s is shown as a number; CString is a wide string.
    EXPECT_EQ(utf8(format(u"%d|%f|%s|%s", 3.99, 2, 42, 1.5)), "3|2.000000|42|1.5");
    CString name(u"Sirius");
    EXPECT_EQ(utf8(format(u"[%s] [%-8s]", name, name)), "[Sirius] [Sirius  ]");
    // Conversions without an argument print nothing.
    EXPECT_EQ(utf8(format(u"a%db%sc")), "abc");
    // A character keeps its width: 8-bit 0xE9 is e-acute in wide text, the
    // euro sign is 0x80 in 8-bit text; an int follows the conversion.
    EXPECT_EQ(utf8(format(u"%c%c%C", '\xe9', u'\u20ac', 0xE9)), "\u00e9\u20ac\u00e9");
    // The last argument is a char given to %d: 0xE9 as a signed 8-bit value is 233 - 256 = -23.
    EXPECT_EQ(format("%c%c%c|%d", '\xe9', u'\u20ac', 0x41, '\xe9'), "\xe9\x80"
                                                                    "A|-23");
    // A scoped enum has no implicit conversion to int, so format has to take out its value itself.
    enum class Colour { Red = 3 };
    EXPECT_EQ(utf8(format(u"%d", Colour::Red)), "3");
}

TEST(Format, BufferFormsNeverWritePastTheirRoom)
{
    // Passed as an array, the buffer brings its size along: 5 characters and the terminator fit. A
    // sixth character gives -1 and leaves the part that fits, still terminated.
    WCHAR small[6];
    EXPECT_EQ(swprintf(small, u"%d", 12345), 5);
    EXPECT_EQ(utf8(small), "12345");
    EXPECT_EQ(swprintf(small, u"%d", 123456), -1);
    EXPECT_EQ(utf8(small), "12345");

    // A pointer has lost the array's size, so this call has no bound to go by and the caller must
    // provide the room.
    WCHAR* unbounded = small;
    EXPECT_EQ(swprintf(unbounded, u"%s", u"abc"), 3);
    EXPECT_EQ(utf8(small), "abc");

    WCHAR counted[8];
    // The count includes the terminator, so 4 leaves three characters.
    EXPECT_EQ(swprintf(counted, 4, u"%s", u"abcdef"), -1);
    EXPECT_EQ(utf8(counted), "abc");

    // The device's _snwprintf: no terminator when the text fills the count.
    WCHAR raw[8];
    // The filler shows which units a call wrote: the four after "abcd" must stay as they are.
    std::fill(std::begin(raw), std::end(raw), u'#');
    EXPECT_EQ(_snwprintf(raw, 4, u"%s", u"abcd"), 4);
    EXPECT_EQ(std::u16string(raw, 8), u"abcd####");
    EXPECT_EQ(_snwprintf(raw, 4, u"%s", u"abcdef"), -1);
    EXPECT_EQ(std::u16string(raw, 8), u"abcd####");
    // With room left the terminator is written too; the next check sees it because it compares
    // three units instead of stopping at the zero.
    EXPECT_EQ(_snwprintf(raw, 4, u"%s", u"ab"), 2);
    EXPECT_EQ(std::u16string(raw, 3), std::u16string(u"ab\0", 3));

    char narrow[5];
    // The array form of sprintf is bounded as well: four characters and the terminator.
    EXPECT_EQ(sprintf(narrow, "%s", "toolong"), -1);
    EXPECT_STREQ(narrow, "tool");
    EXPECT_EQ(_snprintf(narrow, 5, "%d", 42), 2);
    EXPECT_STREQ(narrow, "42");

    WCHAR via_tchar[16];
    EXPECT_EQ(_stprintf(via_tchar, _T("%2dg"), 5), 3);
    EXPECT_EQ(wsprintf(via_tchar, u"%s!", u"hi"), 3);
    EXPECT_EQ(utf8(via_tchar), "hi!");
}

// --- Scanning ---------------------------------------------------------------

TEST(Scan, TrackLineAndSettingForms)
{
    double lat = 0, lon = 0, alt = 0, speed = 0, course = 0;
    EXPECT_EQ(swscanf(u"51.4778,-0.0015,45.5,1.25,3.1", u"%lf,%lf,%lf,%lf,%lf", &lat, &lon, &alt, &speed, &course), 5);
    EXPECT_EQ(lat, 51.4778);
    EXPECT_EQ(lon, -0.0015);
    EXPECT_EQ(alt, 45.5);
    EXPECT_EQ(speed, 1.25);
    EXPECT_EQ(course, 3.1);

    double snr = 0, elevation = 0, azimuth = 0;
    EXPECT_EQ(sscanf("42,0.5,1e-1", "%lf,%lf,%lf", &snr, &elevation, &azimuth), 3);
    EXPECT_EQ(azimuth, 0.1);

    int a = -1, b = -1, c = -1, d = -1, e = -1;
    EXPECT_EQ(swscanf(u"3,4800,8,0,1", u"%d,%d,%d,%d,%d", &a, &b, &c, &d, &e), 5);
    EXPECT_EQ(b, 4800);
    a = -1;
    // The result is the number of targets filled: the input ends where the first comma is
    // expected, so one.
    EXPECT_EQ(swscanf(u"7", u"%d,%d,%d,%d,%d", &a, &b, &c, &d, &e), 1);
    EXPECT_EQ(a, 7);
    // 0 means input that didn't match; EOF, below, means that the input ended before the first
    // conversion, even if it held blanks.
    EXPECT_EQ(swscanf(u"COM3", u"%d,%d,%d,%d,%d", &a, &b, &c, &d, &e), 0);
    EXPECT_EQ(swscanf(u"", u"%d", &a), EOF);
    EXPECT_EQ(swscanf(u"   ", u"%d", &a), EOF);
}

TEST(Scan, ConversionsTable)
{
    int i = 0;
    unsigned u = 0;
    long l = 0;
    short s = 0;
    long long ll = 0;
    float f = 0;
    double g = 0;
    WCHAR word[8] = {};
    char narrow[8] = {};
    int n = 0;

    EXPECT_EQ(swscanf(u"  -42", u"%d", &i), 1);
    EXPECT_EQ(i, -42);
    // %i goes by the prefix: 0x1F is hexadecimal 31, 017 is octal 15 and 12 is decimal. The
    // targets are int, long and short with no size letter in the format, so the width comes from
    // the argument's type.
    EXPECT_EQ(swscanf(u"0x1F 017 12", u"%i %i %i", &i, &l, &s), 3);
    EXPECT_EQ(i, 31);
    EXPECT_EQ(l, 15);
    EXPECT_EQ(s, 12);
    EXPECT_EQ(swscanf(u"ff 0XfF", u"%x %X", &u, &i), 2);
    EXPECT_EQ(u, 255u);
    EXPECT_EQ(i, 255);
    // The width ends the first number after three digits, and the next conversion goes on from
    // there.
    EXPECT_EQ(swscanf(u"12345", u"%3d%d", &i, &l), 2);
    EXPECT_EQ(i, 123);
    EXPECT_EQ(l, 45);
    EXPECT_EQ(swscanf(u"9000000000", u"%lld", &ll), 1);
    EXPECT_EQ(ll, 9000000000LL);
    EXPECT_EQ(swscanf(u"1.5e3 .25", u"%f %lf", &f, &g), 2);
    EXPECT_EQ(f, 1500.0f);
    EXPECT_EQ(g, 0.25);
    // An e without digits is no exponent, so the number is "2" and one character is used. %n
    // stores that 1 and isn't counted in the result.
    EXPECT_EQ(swscanf(u"2e", u"%lf%n", &g, &n), 1);
    EXPECT_EQ(g, 2.0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(swscanf(u"key = value", u"%s = %s", word, narrow), 2);
    EXPECT_EQ(utf8(word), "key");
    EXPECT_STREQ(narrow, "value");
    EXPECT_EQ(swscanf(u"abc,def", u"%[^,],%[a-z]", word, narrow), 2);
    EXPECT_EQ(utf8(word), "abc");
    EXPECT_STREQ(narrow, "def");
    // %*s reads a word without storing or counting it.
    EXPECT_EQ(swscanf(u"10 skip 20", u"%d %*s %d", &i, &l), 2);
    EXPECT_EQ(l, 20);
    EXPECT_EQ(swscanf(u"50%", u"%d%%", &i), 1);
    // Two units are enough: %2c adds no terminator, and it takes the leading blank that %d and %s
    // would skip.
    WCHAR pair[2];
    EXPECT_EQ(swscanf(u" xy", u"%2c", pair), 1);
    EXPECT_EQ(pair[0], u' ');
    EXPECT_EQ(pair[1], u'x');
    // An array target holds what fits; the rest of the word is read past.
    EXPECT_EQ(swscanf(u"overlong next", u"%s %s", word, narrow), 2);
    // Seven characters and the terminator fill word; "next" in the second target shows that the
    // leftover 'g' was not taken for the next word.
    EXPECT_EQ(utf8(word), "overlon");
    EXPECT_STREQ(narrow, "next");
    // 8-bit input into a wide target goes through Windows-1252.
    EXPECT_EQ(sscanf("caf\xe9", "%s", word), 1);
    EXPECT_EQ(utf8(word), "caf\u00e9");
    // A literal that does not match ends the scan.
    EXPECT_EQ(swscanf(u"1;2", u"%d,%d", &i, &l), 1);
    // A target of the wrong kind ends it too instead of being overwritten.
    g = -1;
    EXPECT_EQ(swscanf(u"12", u"%d", &g), 0);
    EXPECT_EQ(g, -1);
}

// --- The host's locale never enters -----------------------------------------

struct DecimalComma : std::numpunct<char> {
    // With this facet in force a stream would write 1234567 as 1.234.567, which makes a leak of
    // the C++ locale easy to see.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A character of value 3, not the digit '3': groups of three.
    std::string do_grouping() const override { return "\3"; }
};

// A C locale whose decimal point is a comma: one of the system's, or one
// compiled into the build folder from the system's locale sources.
bool set_decimal_comma_c_locale()
{
    // setlocale returns null and changes nothing when a name isn't installed, so the loop stops at
    // the first that works.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_ALL, name))
            return true;
    std::filesystem::path folder = std::filesystem::path(PELMORA_BINARY_DIR) / "test-locales";
    // Compiled once; later runs find it in the build folder.
    if (!std::filesystem::exists(folder / "de_DE.UTF-8")) {
        std::filesystem::create_directories(folder);
        std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // localedef can return non-zero and still have written the locale, so its presence
        // decides.
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder / "de_DE.UTF-8"))
            return false;
    }
    // LOCPATH is needed while setlocale looks the name up; the loaded locale stays in force after
    // the variable is removed.
    setenv("LOCPATH", folder.c_str(), 1);
    bool found = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return found;
}

TEST(Format, HostLocaleChangesNothing)
{
    // Returns its texts rather than checking them, so the same calls can run under each locale and
    // be compared as a whole.
    auto run_everything = [] {
        std::vector<std::string> results;
        results.push_back(utf8(format(u"%.15le|%4.1lf|%g|%f|%d", 51.4778, 1.25, 1234567.0, 0.5, 1234567)));
        results.push_back(format("%.15le|%4.1lf|%e", 51.4778, 1.25, 2.0));
        double a = 0, b = 0;
        int n = swscanf(u"1.5,2.25", u"%lf,%lf", &a, &b);
        results.push_back(std::to_string(n) + " " + utf8(format(u"%g %g", a, b)));
        WCHAR* end = nullptr;
        double parsed = wcstod(u"3.25e2x", &end);
        // wcstod stops at the x, so this text is the number followed by the unread rest: "325x".
        results.push_back(utf8(format(u"%.17g", parsed)) + utf8(end));
        CString upper(u"stra\u00dfe \u00e9t\u00e9");
        upper.MakeUpper();
        results.push_back(utf8(std::u16string(upper.view())));
        return results;
    };
    std::vector<std::string> in_c_locale = run_everything();
    // Fixed texts for the baseline, or runs that are wrong in the same way would agree.
    EXPECT_EQ(in_c_locale[0], "5.147780000000000e+001| 1.3|1.23457e+006|0.500000|1234567");
    EXPECT_EQ(in_c_locale[3], "325x");

    // The locale takes over the facet and deletes it. A locale built this way has no name, so the
    // C locale isn't changed along with it and needs its own check below.
    std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    EXPECT_EQ(run_everything(), in_c_locale);
    // Sets the C locale back to "C" as well, so it has to come before the comma locale is chosen.
    std::locale::global(std::locale::classic());

    bool comma = set_decimal_comma_c_locale();
    if (comma) {
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        EXPECT_STREQ(probe, "1,5"); // the host's printf does change
        EXPECT_EQ(run_everything(), in_c_locale);
    }
    // Has to happen before the skip, which returns: the comparison with the host's snprintf relies
    // on a decimal point.
    std::setlocale(LC_ALL, "C");
    if (!comma)
        GTEST_SKIP() << "no decimal-comma C locale on this machine; the C++ locale was checked";
}

} // namespace
