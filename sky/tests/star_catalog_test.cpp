// The star catalogue: the binary file both ways, the text importer of the
// Bright Star Catalogue, the magnitude filter and sort, the Orion selection
// and the whole conversion.

#include "sky/star_catalog.h"

#include "platform/testing/message_box_script.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::testing::MessageBoxScript;
using platform::testing::TempDeviceRoot;

// This is about 5e-16 below pi/180 (0.017453292519943295). TextLines compares declinations bit for
// bit, so replacing it with the more accurate value would break those rows.
constexpr double kRadiansPerDegree = 0.01745329251994278;

struct Star {
    double ra, dec;
    std::u16string designation, hr;
    double v, bv;
};

// Walks the table with its own cursor, so any position the caller had set is lost; the cursor is
// back at the first record on return.
std::vector<Star> StarsOf(CStarTable& table)
{
    std::vector<Star> stars;
    for (int i = 0; i < table.GetCount(); ++i) {
        table.SetCursor(i);
        Star star{};
        // Ten UTF-16 units plus a terminator; the HR buffer below holds four plus one.
        WCHAR designation[11];
        WCHAR hr[5];
        // GetRecord gives V before RA and Dec, while Add takes RA and Dec first and V after the
        // strings. All are doubles, so a swapped pair would still compile.
        table.GetRecord(&star.v, &star.ra, &star.dec, designation, hr, &star.bv);
        star.designation = designation;
        star.hr = hr;
        stars.push_back(star);
    }
    table.Rewind();
    return stars;
}

void ExpectSameStars(const std::vector<Star>& a, const std::vector<Star>& b)
{
    // A size mismatch leaves this helper at once, which keeps b[i] in range, but the calling test
    // goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].ra, b[i].ra) << i;
        EXPECT_EQ(a[i].dec, b[i].dec) << i;
        EXPECT_EQ(a[i].v, b[i].v) << i;
        EXPECT_EQ(a[i].bv, b[i].bv) << i;
        EXPECT_EQ(a[i].designation, b[i].designation) << i;
        EXPECT_EQ(a[i].hr, b[i].hr) << i;
    }
}

// A binary record: V, RA, Dec, designation, HR, B-V.
std::string Record(double v, double ra, double dec, std::u16string_view designation, std::u16string_view hr, double bv)
{
    // The zero fill pads short strings. The fields tile the 60 bytes: three doubles to 24, ten
    // units to 44, four units to 52, then B-V. Longer strings would run into the next field.
    std::string bytes(CStarCatalog::kRecordBytes, '\0');
    // Writes the low byte first whatever the host's byte order. For 1.0 the bits are
    // 0x3FF0000000000000, so the last two bytes are F0 3F.
    auto put_double = [&](std::size_t at, double x) {
        auto bits = std::bit_cast<std::uint64_t>(x);
        for (int i = 0; i < 8; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(bits >> (8 * i));
    };
    // UTF-16 with the low byte first and no terminator: U+03B1 becomes B1 03.
    auto put_units = [&](std::size_t at, std::u16string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes[at + 2 * i] = static_cast<char>(text[i] & 0xFF);
            bytes[at + 2 * i + 1] = static_cast<char>(text[i] >> 8);
        }
    };
    put_double(0, v);
    put_double(8, ra);
    put_double(16, dec);
    put_units(24, designation);
    put_units(44, hr);
    put_double(52, bv);
    return bytes;
}

const std::string kHeader(CStarCatalog::kHeaderBytes, '\0');

// A Bright Star Catalogue line with the fields the importer reads (the
// others blank), cut after `length` bytes when given.
std::string CatalogueLine(const std::string& hr, const std::string& name, const std::string& ra, const std::string& dec,
                          const std::string& v, const std::string& bv, std::size_t length = 114)
{
    std::string line(114, ' ');
    // Replaces as many characters as it writes, so the line stays 114 long and the later columns
    // do not shift.
    auto put = [&](std::size_t at, const std::string& text) { line.replace(at, text.size(), text); };
    // Right-aligned in columns 0 to 3, so "2" lands in column 3. The number may have at most four
    // digits: with five the unsigned subtraction wraps and replace throws.
    put(4 - hr.size(), hr);
    put(4, name);
    put(75, ra);
    put(83, dec);
    // V ends just before column 107 whatever its length, so a cut at 107 keeps V and drops B-V.
    put(107 - v.size(), v);
    put(109, bv);
    return line.substr(0, length);
}

class StarCatalog : public ::testing::Test {
protected:
    std::u16string Write(const std::string& name, const std::string& content)
    {
        root_.write_file(name, content);
        // Each char is widened to one UTF-16 unit, which is right for ASCII names.
        return u"\\" + std::u16string(name.begin(), name.end());
    }

    TempDeviceRoot root_;
};

TEST_F(StarCatalog, BinaryFilesRoundTrip)
{
    // The rows cover a negative V, an RA just under a full turn, an empty designation, units above
    // 0x7F and a V close to the reader's limit of 100.
    CStarTable table(10);
    table.Add(1.7677953, -0.2917511, u"  9Alp CMa", u"2491", -1.46, 0.0);
    table.Add(6.2831, 1.5707, u"  3Alp Lyr", u"7001", 0.03, -0.01);
    table.Add(0.0, -0.0087, u"", u"   2", 6.29, 1.1);
    table.Add(3.0, 0.1, u"\u00e9\u03b1", u"9110", 99.5, -0.5);
    ASSERT_EQ(CStarCatalog::SaveBinary(u"\\Data\\stars7.dat", &table), 0); // no such folder
    root_.make_folder("Data");
    ASSERT_EQ(CStarCatalog::SaveBinary(u"\\Data\\stars7.dat", &table), 1);

    std::string file = root_.read_file("Data/stars7.dat");
    // 48 header bytes and four records of 60 make 288, so neither a record count nor a trailer is
    // stored.
    ASSERT_EQ(file.size(), 48u + 4 * 60);
    EXPECT_EQ(file.substr(0, 48), kHeader);
    EXPECT_EQ(file.substr(48, 60), Record(-1.46, 1.7677953, -0.2917511, u"  9Alp CMa", u"2491", 0.0));
    // The third record starts at 48 + 120 = 168. Its empty designation must come out as twenty
    // zero bytes.
    EXPECT_EQ(file.substr(48 + 2 * 60, 60), Record(6.29, 0.0, -0.0087, u"", u"   2", 1.1));

    CStarCatalog catalog;
    // The path differs in case from the one that was saved, so the lookup has to ignore case.
    EXPECT_EQ(catalog.LoadBinary(u"\\data\\STARS7.DAT"), 1);
    ExpectSameStars(StarsOf(*catalog.GetFullTable()), StarsOf(table));

    // An empty table is a valid save that gives a bare header, whereas a null table is a failure.
    CStarTable empty(0);
    ASSERT_EQ(CStarCatalog::SaveBinary(u"\\empty.dat", &empty), 1);
    EXPECT_EQ(root_.read_file("empty.dat"), kHeader);
    EXPECT_EQ(CStarCatalog::SaveBinary(u"\\none.dat", nullptr), 0);
}

TEST_F(StarCatalog, ShortAndBrokenBinaryFiles)
{
    const std::string vega = Record(0.03, 4.87, 0.67, u"  3Alp Lyr", u"7001", 0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::string content;
        int stars;
    };
    // Bad records are dropped one by one. The good record after the four non-finite ones must
    // still be read, and the 59 spare bytes must not become a star. For magnitudes, 100 and -100
    // are kept while 100.5 and -1e9 are dropped, so the range includes both ends.
    const Case cases[] = {
        {"empty", "", 0},
        {"short header", std::string(20, '\0'), 0},
        {"header only", kHeader, 0},
        {"trailing partial record", kHeader + vega + vega.substr(0, 59), 1},
        {"non-finite numbers",
         kHeader + Record(nan, 1, 1, u"", u"", 0) + Record(1, inf, 1, u"", u"", 0) + Record(1, 1, -inf, u"", u"", 0) +
             Record(1, 1, 1, u"", u"", nan) + vega,
         1},
        {"magnitudes out of range",
         kHeader + Record(100.5, 1, 1, u"", u"", 0) + Record(-1e9, 1, 1, u"", u"", 0) + Record(100, 1, 1, u"", u"", 0) +
             Record(-100, 1, 1, u"", u"", 0),
         2},
    };
    for (const Case& c : cases) {
        // A fresh catalogue for each case, because one that has loaded a file ignores later loads.
        CStarCatalog catalog;
        // Even an empty file or a cut header counts as loaded and returns 1; the damage shows in
        // the star count alone.
        EXPECT_EQ(catalog.LoadBinary(Write("stars.dat", c.content).c_str()), 1) << c.what;
        EXPECT_EQ(catalog.GetFullTable()->GetCount(), c.stars) << c.what;
    }

    // A failed load still leaves an empty full table, so the filter returns an empty table here.
    // Before any load it returns null.
    CStarCatalog missing;
    EXPECT_EQ(missing.LoadBinary(u"\\missing.dat"), 0);
    ASSERT_NE(missing.GetFullTable(), nullptr);
    EXPECT_EQ(missing.GetFullTable()->GetCount(), 0);
    CStarTable* limited = missing.FilterByMagnitude(10.0);
    ASSERT_NE(limited, nullptr);
    EXPECT_EQ(limited->GetCount(), 0);
}

TEST_F(StarCatalog, LoadingHappensOnceAndOverflowShowsOneBox)
{
    std::string content = kHeader;
    // 12020 records against room for 12008 leave twelve too many, yet one box is scripted. The
    // magnitudes reach 12.019, well inside the accepted range, so none of the records is dropped
    // for its value.
    for (int i = 0; i < 12020; ++i)
        content += Record(i * 0.001, 1, 0, u"", u"", 0);
    std::u16string path = Write("big.dat", content);
    MessageBoxScript boxes;
    boxes.expect({u"Result Overflow!", std::nullopt, MB_OK});
    CStarCatalog catalog;
    EXPECT_EQ(catalog.LoadBinary(path.c_str()), 1);
    EXPECT_EQ(catalog.GetFullTable()->GetCount(), 12008);

    // The file now holds no stars, so a second read would bring the count to 0. Both loaders must
    // instead return 1 and leave the first result alone, even the text loader on this binary file.
    Write("big.dat", kHeader);
    EXPECT_EQ(catalog.LoadBinary(path.c_str()), 1);
    EXPECT_EQ(catalog.GetFullTable()->GetCount(), 12008);
    EXPECT_EQ(catalog.LoadText(path.c_str()), 1);
    EXPECT_EQ(catalog.GetFullTable()->GetCount(), 12008);
}

TEST_F(StarCatalog, TheFilterKeepsTheLimitAndIsMadeOnce)
{
    std::string content = kHeader;
    // 10.0 sits exactly on the limit and is kept, while 10.000001 is dropped. The 3.0 at the end
    // shows that the filter keeps file order and does not sort.
    for (double v : {-1.0, 9.99, 10.0, 10.000001, 3.0})
        content += Record(v, 1, 0, u"", u"", 0);
    CStarCatalog catalog;
    // This null result must not be remembered: the same call has to succeed once a file is loaded.
    EXPECT_EQ(catalog.FilterByMagnitude(10.0), nullptr); // nothing loaded
    catalog.LoadBinary(Write("stars.dat", content).c_str());
    CStarTable* limited = catalog.FilterByMagnitude(10.0);
    ASSERT_NE(limited, nullptr);
    std::vector<double> kept;
    for (const Star& star : StarsOf(*limited))
        kept.push_back(star.v);
    EXPECT_EQ(kept, (std::vector<double>{-1.0, 9.99, 10.0, 3.0}));
    // The first limit sticks. A new filter at 0.0 would hold just the star of -1.0, but the same
    // table with its four stars comes back.
    EXPECT_EQ(catalog.FilterByMagnitude(0.0), limited);
    EXPECT_EQ(limited->GetCount(), 4);
}

TEST_F(StarCatalog, TextLines)
{
    // Thirty arc minutes. With "-00" degrees the number itself is zero and carries no sign, so the
    // minus has to be taken from the character for the result to be -half_degree.
    const double half_degree = 30 * (1.0 / 60.0) * kRadiansPerDegree;
    struct Case {
        const char* what;
        std::string line;
        // When false, the numbers and strings that follow are placeholders and are not compared.
        bool added;
        double ra, dec, v, bv;
        // A blank name stays ten spaces and the HR number keeps its leading blanks; the importer
        // does not trim.
        std::u16string designation, hr;
    };
    // Expected values repeat the importer's arithmetic step for step: multiplication by
    // reciprocals, smallest unit first, the sign on each part. Tidying a formula can change the
    // last bit and fail the exact comparison. The cut at 86 leaves "-10" of the declination, so
    // minutes, seconds and V count as zero and the star is still added. A blank position and an
    // all-zero one are both refused, as are numbers too large for a double.
    const Case cases[] = {
        {"Sirius", CatalogueLine("2491", "  9Alp CMa", "064508.9", "-164258", "-1.46", " 0.00"), true,
         (8.9 * (1.0 / 86400.0) + 45 * (1.0 / 1440.0) + 6 * (1.0 / 24.0)) * 6.2831853071794,
         (-58 * (1.0 / 3600.0) + -42 * (1.0 / 60.0) + -16) * kRadiansPerDegree, -1.46, 0.0, u"  9Alp CMa", u"2491"},
        {"minus zero degrees", CatalogueLine("2", "", "000503.8", "-003000", "6.29", "+1.10"), true,
         (3.8 * (1.0 / 86400.0) + 5 * (1.0 / 1440.0)) * 6.2831853071794, -half_degree, 6.29, 1.10, u"          ",
         u"   2"},
        {"plus zero degrees", CatalogueLine("3", "", "000503.8", "+003000", "6.29", "+1.10"), true,
         (3.8 * (1.0 / 86400.0) + 5 * (1.0 / 1440.0)) * 6.2831853071794, half_degree, 6.29, 1.10, u"          ",
         u"   3"},
        {"no position", CatalogueLine("92", "", "", "", "", ""), false, 0, 0, 0, 0, u"", u""},
        {"position zero", CatalogueLine("95", "", "000000.0", "+000000", "4.00", ""), false, 0, 0, 0, 0, u"", u""},
        {"cut after V: blank B-V", CatalogueLine("4", "", "120000.0", "+100000", "5.00", "+0.50", 107), true,
         12 * (1.0 / 24.0) * 6.2831853071794, 10 * kRadiansPerDegree, 5.0, 0.0, u"          ", u"   4"},
        {"cut inside the declination", CatalogueLine("5", "", "120000.0", "-100000", "", "", 86), true,
         12 * (1.0 / 24.0) * 6.2831853071794, -10 * kRadiansPerDegree, 0.0, 0.0, u"          ", u"   5"},
        {"cut inside the name", std::string("  6 33"), false, 0, 0, 0, 0, u"", u""},
        {"CR LF line end", CatalogueLine("7", "", "010000.0", "+010000", "1.00", "+0.10") + "\r\n", true,
         1 * (1.0 / 24.0) * 6.2831853071794, 1 * kRadiansPerDegree, 1.0, 0.1, u"          ", u"   7"},
        {"V beyond the doubles", CatalogueLine("8", "", "010000.0", "+010000", "1e999", ""), false, 0, 0, 0, 0, u"",
         u""},
        {"V out of range", CatalogueLine("9", "", "010000.0", "+010000", "999.9", ""), false, 0, 0, 0, 0, u"", u""},
        {"B-V beyond the doubles", CatalogueLine("10", "", "010000.0", "+010000", "1.0", "1e400"), false, 0, 0, 0, 0,
         u"", u""},
        {"blank", "", false, 0, 0, 0, 0, u"", u""},
    };
    for (const Case& c : cases) {
        CStarTable table(1);
        CStarCatalog::ParseTextLine(&table, c.line.c_str());
        // A wrong count ends the test here, which protects the [0] below from an empty vector.
        ASSERT_EQ(table.GetCount(), c.added ? 1 : 0) << c.what;
        if (!c.added)
            continue;
        Star star = StarsOf(table)[0];
        EXPECT_EQ(star.ra, c.ra) << c.what;
        EXPECT_EQ(star.dec, c.dec) << c.what;
        EXPECT_EQ(star.v, c.v) << c.what;
        EXPECT_EQ(star.bv, c.bv) << c.what;
        EXPECT_EQ(star.designation, c.designation) << c.what;
        EXPECT_EQ(star.hr, c.hr) << c.what;
    }
}

TEST_F(StarCatalog, TextFilesAreReadLineByLine)
{
    // Star 12 starts at column 514 of the same line. Its absence from the result shows that the
    // tail of an overlong line is not parsed as a line of its own.
    std::string long_line = CatalogueLine("11", "", "020000.0", "+020000", "2.00", "") + std::string(400, ' ') +
                            CatalogueLine("12", "", "030000.0", "+030000", "3.00", "");
    // An empty line and a short "  13" are skipped without ending the read, and the last line
    // counts although it has no line end.
    std::string text = CatalogueLine("1", "", "010000.0", "+010000", "1.00", "") + "\n" + "\n" + "  13\n" + long_line +
                       "\r\n" + CatalogueLine("14", "", "040000.0", "+040000", "4.00", "");
    CStarCatalog catalog;
    EXPECT_EQ(catalog.LoadText(Write("stars.txt", text).c_str()), 1);
    std::vector<std::u16string> hrs;
    for (const Star& star : StarsOf(*catalog.GetFullTable()))
        hrs.push_back(star.hr);
    EXPECT_EQ(hrs, (std::vector<std::u16string>{u"   1", u"  11", u"  14"}));

    CStarCatalog missing;
    EXPECT_EQ(missing.LoadText(u"\\missing.txt"), 0);
    EXPECT_EQ(missing.GetFullTable()->GetCount(), 0);
}

TEST_F(StarCatalog, SortingIsByMagnitudeAndStable)
{
    std::string content = kHeader;
    // Differences below a millionth vanish in the key: 2.0000004 gives 2000000, the same as 2.0.
    // Rounding down instead of toward zero would give h -1500001 and put it before b.
    const double magnitudes[] = {3.0, -1.5, 2.0000001, 2.0, 2.0000004, 5.0, 2.0, -1.5000004};
    // The HR field carries a letter for the position in the file, so the sorted order can be read
    // as one string.
    for (int i = 0; i < 8; ++i)
        content += Record(magnitudes[i], i, 0, u"", std::u16string(1, static_cast<WCHAR>(u'a' + i)), 0);
    CStarCatalog catalog;
    EXPECT_EQ(catalog.SortByMagnitude(), nullptr);
    catalog.LoadBinary(Write("stars.dat", content).c_str());
    catalog.FilterByMagnitude(4.0);
    // The caller owns the sorted table, unlike the filtered one, which the catalogue hands out
    // again on later calls.
    std::unique_ptr<CStarTable> sorted = catalog.SortByMagnitude();
    ASSERT_NE(sorted, nullptr);
    std::u16string order;
    for (const Star& star : StarsOf(*sorted))
        order += star.hr;
    // Keys (int)(V x 1000000), truncated toward zero: b and h -1500000; c,
    // d, e and g 2000000; equal keys keep catalogue order; f is fainter than
    // the filter's limit.
    EXPECT_EQ(order, u"bhcdega");
}

TEST_F(StarCatalog, OrionAndTheWholeConversion)
{
    std::string text;
    // Seven Orion stars mixed with three others, one of them brighter than all seven, so
    // brightness alone cannot pick them.
    const struct {
        const char* hr;
        const char* v;
    } lines[] = {{"1713", "0.12"}, {"2491", "-1.46"}, {"2061", "0.50"}, {"1790", "1.64"}, {"1852", "2.23"},
                 {"1903", "1.70"}, {"1948", "1.77"},  {"2004", "2.06"}, {"1231", "4.50"}, {"19", "3.99"}};
    for (const auto& line : lines)
        text += CatalogueLine(line.hr, "", "050000.0", "+010000", line.v, "") + "\n";
    root_.write_file("My Documents/stars.txt", text);

    CStarCatalog orion;
    EXPECT_EQ(orion.SelectOrionStars(), nullptr); // no full table
    orion.LoadText(u"\\My Documents\\stars.txt");
    CStarTable* seven = orion.SelectOrionStars();
    ASSERT_NE(seven, nullptr);
    std::u16string hrs;
    for (const Star& star : StarsOf(*seven))
        hrs += star.hr;
    // Each HR number here has four digits, so the joined string splits into seven without doubt.
    // Their order is also that of the file.
    EXPECT_EQ(hrs, u"1713206117901852190319482004");
    // The selection is made once, and later calls return the same table.
    EXPECT_EQ(orion.SelectOrionStars(), seven);

    CStarCatalog converter;
    // Zero is the good result here, while the load and save calls return 1. The converter takes no
    // paths and loads the text file itself.
    EXPECT_EQ(converter.ConvertTextCatalog(), 0);
    CStarCatalog result;
    ASSERT_EQ(result.LoadBinary(u"\\My Documents\\stars4.dat"), 1);
    std::vector<double> magnitudes;
    for (const Star& star : StarsOf(*result.GetFullTable()))
        magnitudes.push_back(star.v);
    // Ten stars go in and nine come out, sorted: 4.50 is past the conversion's limit and 3.99 is
    // within it.
    EXPECT_EQ(magnitudes, (std::vector<double>{-1.46, 0.12, 0.50, 1.64, 1.70, 1.77, 2.06, 2.23, 3.99}));
}

} // namespace
