// The compiled coefficient tables: the number of rows of every series and the
// first rows as Meeus prints them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "sky/series_tables.h"

namespace {

// One expected table per coordinate. The length of rowCounts doubles as the expected powerCount,
// so {5, 2} says that a series has two powers with 5 and 2 rows. firstRow is compared exactly with
// row 0 of byPower[firstRowSeries], so its numbers must be written as they stand in the source
// table, without rounding.
struct CoordinateCase {
    const char* name;
    const CoordinateSeries* series;
    std::vector<int> rowCounts;
    SeriesTerm firstRow; // of the first series (of the second for the J2000 ones)
    int firstRowSeries;
};

// The two J2000 entries look at series 1 because their series 0 is the same array as in the series
// of date, which the EarthL and EarthB entries already check. Series 1 is where they part:
// 628307584999 is the first A of EarthL2000. A table that gains or loses a row needs its count
// changed here too.
const CoordinateCase kCoordinates[] = {
    {"EarthL", &kEarthLongitudeSeries, {64, 34, 20, 7, 3, 1}, {175347046, 0, 0}, 0},
    {"EarthB", &kEarthLatitudeSeries, {5, 2}, {280, 3.199, 84334.662}, 0},
    {"EarthR", &kEarthRadiusSeries, {40, 10, 6, 2, 1}, {100013989, 0, 0}, 0},
    {"EarthL2000", &kEarthLongitudeJ2000Series, {64, 34, 20, 7, 2}, {628307584999, 0, 0}, 1},
    {"EarthB2000", &kEarthLatitudeJ2000Series, {5, 7, 4, 3, 2}, {227778, 3.413766, 6283.07585}, 1},
    {"MercuryL", &kMercuryLongitudeSeries, {38, 16, 10, 8, 6, 1}, {440250710, 0, 0}, 0},
    {"MercuryB", &kMercuryLatitudeSeries, {14, 11, 9, 7, 2}, {11737529, 1.98357499, 26087.90314157}, 0},
    {"MercuryR", &kMercuryRadiusSeries, {13, 8, 7, 5}, {39528272, 0, 0}, 0},
    {"VenusL", &kVenusLongitudeSeries, {24, 12, 8, 3, 3, 1}, {317614667, 0, 0}, 0},
    {"VenusB", &kVenusLatitudeSeries, {9, 4, 4, 4, 1}, {5923638, 0.2670278, 10213.2855462}, 0},
    {"VenusR", &kVenusRadiusSeries, {12, 3, 3, 1, 1}, {72334821, 0, 0}, 0},
    {"MarsL", &kMarsLongitudeSeries, {69, 46, 33, 12, 8, 2}, {620347712, 0, 0}, 0},
    {"MarsB", &kMarsLatitudeSeries, {16, 9, 7, 4, 3}, {3197135, 3.7683204, 3340.6124267}, 0},
    {"MarsR", &kMarsRadiusSeries, {45, 27, 11, 6, 4}, {153033488, 0, 0}, 0},
    {"JupiterL", &kJupiterLongitudeSeries, {64, 60, 57, 39, 19, 5}, {59954691, 0, 0}, 0},
    {"JupiterB", &kJupiterLatitudeSeries, {26, 22, 14, 9, 6}, {2268616, 3.5585261, 529.6909651}, 0},
    {"JupiterR", &kJupiterRadiusSeries, {46, 43, 36, 28, 15, 7}, {520887429, 0, 0}, 0},
    {"SaturnL", &kSaturnLongitudeSeries, {90, 79, 63, 48, 27}, {87401354, 0, 0}, 0},
    {"SaturnB", &kSaturnLatitudeSeries, {34, 32, 29, 21, 12}, {4330678, 3.6028443, 213.2990954}, 0},
    {"SaturnR", &kSaturnRadiusSeries, {44, 38, 32, 28, 23}, {955758136, 0, 0}, 0},
    {"UranusL", &kUranusLongitudeSeries, {91, 57, 35, 18, 4}, {548129294, 0, 0}, 0},
    {"UranusB", &kUranusLatitudeSeries, {28, 20, 11, 4, 1}, {1346278, 2.6187781, 74.7815986}, 0},
    {"UranusR", &kUranusRadiusSeries, {59, 35, 18, 10, 2}, {1921264848, 0, 0}, 0},
    {"NeptuneL", &kNeptuneLongitudeSeries, {38, 18, 7, 4, 1}, {531188633, 0, 0}, 0},
    {"NeptuneB", &kNeptuneLatitudeSeries, {17, 13, 6, 4, 1}, {3088623, 1.4410437, 38.1330356}, 0},
    {"NeptuneR", &kNeptuneRadiusSeries, {32, 15, 5, 1}, {3007013206, 0, 0}, 0},
};

// Checks the shape of each coordinate before its content: number of powers, rows per power, empty
// slots after the last power, then one row by value.
TEST(SeriesTables, EveryCoordinateHasItsSeriesRowCountsAndFirstRow)
{
    for (const CoordinateCase& c : kCoordinates) {
        SCOPED_TRACE(c.name);
        const CoordinateSeries& series = *c.series;
        // Fatal on a mismatch, because the loop below runs to powerCount and would read past the
        // end of rowCounts if the table had more powers than expected.
        ASSERT_EQ(series.powerCount, static_cast<int>(c.rowCounts.size()));
        for (int k = 0; k < series.powerCount; ++k) {
            EXPECT_EQ(series.byPower[k].size(), static_cast<size_t>(c.rowCounts[k])) << "series " << k;
        }
        // byPower can have more slots than a coordinate has powers. For EarthB, with powerCount 2,
        // this starts at slot 2 and expects no rows from there on, so a series filed under too
        // high a power shows up.
        for (int k = series.powerCount; k < static_cast<int>(series.byPower.size()); ++k) {
            EXPECT_TRUE(series.byPower[k].empty()) << "series " << k;
        }
        const SeriesTerm& first = series.byPower[c.firstRowSeries][0];
        // Exact equality is right here: the same decimal number gives the same double in the table
        // and in the test, and no arithmetic comes between.
        EXPECT_EQ(first.a, c.firstRow.a);
        EXPECT_EQ(first.b, c.firstRow.b);
        EXPECT_EQ(first.c, c.firstRow.c);
    }
}

TEST(SeriesTables, TheJ2000SeriesShareTheFirstSeriesOfDate)
{
    // Compares addresses, not values: both coordinates must point at one array. A second copy with
    // equal numbers would fail, and a change to the rows of series 0 reaches both coordinates.
    EXPECT_EQ(kEarthLongitudeJ2000Series.byPower[0].data(), kEarthLongitudeSeries.byPower[0].data());
    EXPECT_EQ(kEarthLatitudeJ2000Series.byPower[0].data(), kEarthLatitudeSeries.byPower[0].data());
}

TEST(SeriesTables, LastRowOfEarthL0IsMeeusLastTerm)
{
    // With the count of 64 and the first row checked above, this fixes both ends of the longest
    // Earth series, so rows cut off at the end or put in another order there are noticed.
    const SeriesTerm& last = kEarthLongitudeSeries.byPower[0].back();
    EXPECT_EQ(last.a, 25);
    EXPECT_EQ(last.b, 3.16);
    EXPECT_EQ(last.c, 4690.48);
}

// Compares the four multipliers one by one, so a failure names the wrong one. The caller's
// SCOPED_TRACE adds the row index to the message.
void ExpectSameArguments(const MoonTermArguments& actual, const MoonTermArguments& expected)
{
    EXPECT_EQ(actual.d, expected.d);
    EXPECT_EQ(actual.m, expected.m);
    EXPECT_EQ(actual.mPrime, expected.mPrime);
    EXPECT_EQ(actual.f, expected.f);
}

TEST(SeriesTables, MoonTablesHaveSixtyRowsAndMeeusRows)
{
    // Arguments and coefficients are separate arrays joined by row index, so they must have equal
    // length. The checks are fatal because the rows below index up to 59.
    ASSERT_EQ(kMoonLongitudeDistanceArguments.size(), 60u);
    ASSERT_EQ(kMoonLongitudeDistanceCoefficients.size(), 60u);
    ASSERT_EQ(kMoonLatitudeArguments.size(), 60u);
    ASSERT_EQ(kMoonLatitudeCoefficients.size(), 60u);

    struct LonDistRow {
        size_t index;
        MoonTermArguments arguments;
        double sigmaL;
        double sigmaR;
    };
    // One argument row serves both longitude and distance. Row 59 shows why a zero has to stay in
    // the table: its sigmaL is 0 but its sigmaR is 8752, so dropping it as an empty longitude term
    // would lose a distance term.
    for (const LonDistRow& row :
         {LonDistRow{0, {0, 0, 1, 0}, 6288774, -20905355}, LonDistRow{1, {2, 0, -1, 0}, 1274027, -3699111},
          LonDistRow{2, {2, 0, 0, 0}, 658314, -2955968}, LonDistRow{59, {2, 0, -1, -2}, 0, 8752}}) {
        SCOPED_TRACE(row.index);
        ExpectSameArguments(kMoonLongitudeDistanceArguments[row.index], row.arguments);
        EXPECT_EQ(kMoonLongitudeDistanceCoefficients[row.index].sigmaL, row.sigmaL);
        EXPECT_EQ(kMoonLongitudeDistanceCoefficients[row.index].sigmaR, row.sigmaR);
    }

    struct LatRow {
        size_t index;
        MoonTermArguments arguments;
        double sigmaB;
    };
    // Latitude has its own argument table, so its rows do not line up with those above: row 0 is
    // {0, 0, 0, 1} here and {0, 0, 1, 0} there.
    for (const LatRow& row :
         {LatRow{0, {0, 0, 0, 1}, 5128122}, LatRow{1, {0, 0, 1, 1}, 280602}, LatRow{59, {2, -2, 0, 1}, 107}}) {
        SCOPED_TRACE(row.index);
        ExpectSameArguments(kMoonLatitudeArguments[row.index], row.arguments);
        EXPECT_EQ(kMoonLatitudeCoefficients[row.index].sigmaB, row.sigmaB);
    }
}

TEST(SeriesTables, PlutoTableHasFortyThreeRowsAndMeeusFirstRow)
{
    // Four arrays share one row index: the multipliers i, j, k and a sine and cosine pair for each
    // of longitude, latitude and radius. The sizes are checked for all four, the values for row 0.
    ASSERT_EQ(kPlutoArguments.size(), 43u);
    ASSERT_EQ(kPlutoLongitudeCoefficients.size(), 43u);
    ASSERT_EQ(kPlutoLatitudeCoefficients.size(), 43u);
    ASSERT_EQ(kPlutoRadiusCoefficients.size(), 43u);
    EXPECT_EQ(kPlutoArguments[0].i, 0);
    EXPECT_EQ(kPlutoArguments[0].j, 0);
    EXPECT_EQ(kPlutoArguments[0].k, 1);
    EXPECT_EQ(kPlutoLongitudeCoefficients[0].sine, -19799805);
    EXPECT_EQ(kPlutoLongitudeCoefficients[0].cosine, 19850055);
    EXPECT_EQ(kPlutoLatitudeCoefficients[0].sine, -5452852);
    EXPECT_EQ(kPlutoLatitudeCoefficients[0].cosine, -14974862);
    EXPECT_EQ(kPlutoRadiusCoefficients[0].sine, 66865439);
    EXPECT_EQ(kPlutoRadiusCoefficients[0].cosine, 68951812);
}

} // namespace
