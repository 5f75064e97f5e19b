/*
 * Feeds whole GGA sentences to CNmeaGGA::Parse and checks what its getters and GetFix then give.
 * Accepted sentences run as parameters of GgaAccepted; rejected ones, the quality and satellite
 * flags, and the presence of position and altitude have table-driven tests of their own. The
 * getters give signed degrees, while GetFix gives radians. The quality has two forms, the digit as
 * sent and the reduced value that is kept, and the tables check both.
 */
#include "gps/nmea_gga.h"

#include "gps/gps_angles.h"
#include "nmea_test_lines.h"

#include <gtest/gtest.h>

using nmea_test::Wide;

namespace {

// Latitude and longitude are in degrees, negative for south and west; altitude and geoid
// separation are in metres. The quality is the kept value, not the digit in the sentence.
struct GgaCase {
    const char* line;
    int hour, minute;
    double seconds;
    double latitude, longitude;
    int quality, satellites;
    double hdop, altitude, geoid;
};

class GgaAccepted : public testing::TestWithParam<GgaCase> {};

TEST_P(GgaAccepted, ReadsEveryField)
{
    const GgaCase& c = GetParam();
    CNmeaGGA gga;
    ASSERT_TRUE(gga.Parse(Wide(c.line).c_str())) << c.line;
    EXPECT_EQ(gga.GetTime().hour, c.hour);
    EXPECT_EQ(gga.GetTime().minute, c.minute);
    EXPECT_DOUBLE_EQ(gga.GetTime().seconds, c.seconds);
    // The angle goes through a division by 60, so a tiny rounding difference is allowed:
    // 3747.0873,S is -(37 + 47.0873 / 60), about -37.78479.
    EXPECT_NEAR(gga.GetLatitude(), c.latitude, 1e-12);
    EXPECT_NEAR(gga.GetLongitude(), c.longitude, 1e-12);
    EXPECT_EQ(gga.GetQuality(), c.quality);
    EXPECT_EQ(gga.GetSatellitesUsed(), c.satellites);
    EXPECT_DOUBLE_EQ(gga.GetHdop(), c.hdop);
    EXPECT_DOUBLE_EQ(gga.GetAltitude(), c.altitude);
    EXPECT_DOUBLE_EQ(gga.GetGeoidSeparation(), c.geoid);
}

// A foot counts as 0.305 m: 100,F gives 30.5 and -10,f gives -3.05, so the unit letter may have
// either case. That last sentence also shows that the GN talker and a missing checksum are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Sentences, GgaAccepted,
    testing::Values(GgaCase{"$GPGGA,030719.000,3747.0873,S,17518.8938,E,1,08,1.1,59.9,M,23.7,M,,0000*7D", 3, 7, 19.0,
                            -(37 + 47.0873 / 60), 175 + 18.8938 / 60, 1, 8, 1.1, 59.9, 23.7},
                    // Differential fix, whole seconds, negative geoid separation.
                    GgaCase{"$GPGGA,113258,3238.9148,N,10822.4466,W,2,08,1.1,1577.4,M,-24.6,M,,*4D", 11, 32, 58.0,
                            32 + 38.9148 / 60, -(108 + 22.4466 / 60), 2, 8, 1.1, 1577.4, -24.6},
                    // No fix: empty position and HDOP read as 0.
                    GgaCase{"$GPGGA,142816.359,,,,,0,00,,,M,0.0,M,,0000*51", 14, 28, 16.359, 0.0, 0.0, 0, 0, 0.0, 0.0,
                            0.0},
                    // Quality digit 3 is kept as 4; heights in feet.
                    GgaCase{"$GNGGA,000000.00,4404.14063,N,12118.85478,W,3,12,0.91,100,F,-10,f,,", 0, 0, 0.0,
                            44 + 4.14063 / 60, -(121 + 18.85478 / 60), 4, 12, 0.91, 30.5, -3.05}));

TEST(NmeaGga, RejectsBadFieldsAndCutLines)
{
    // After the bad quality come a latitude of 91 degrees, a longitude of 181, a latitude too
    // short to hold minutes, and a time of 24:60. Then follow a line cut before the geoid unit, a
    // satellite count of 21 digits, a line cut after the satellites, a bare sentence type and an
    // RMC sentence.
    const char* const rejected[] = {
        // Quality 9 is none of 0 to 8.
        "$GPGGA,165010.000,4143.6057,N,08338.0788,W,9,00,50.0,203.8,M,-33.7,M,,0000*5D",
        "$GPGGA,165010.000,9100.0000,N,08338.0788,W,1,00,50.0,203.8,M,-33.7,M,,0000*5D",
        "$GPGGA,165010.000,4143.6057,N,18100.0000,W,1,00,50.0,203.8,M,-33.7,M,,0000*5D",
        "$GPGGA,165010.000,41,N,08338.0788,W,1,00,50.0,203.8,M,-33.7,M,,0000*5D",
        "$GPGGA,246010.000,4143.6057,N,08338.0788,W,1,00,50.0,203.8,M,-33.7,M,,0000*5D",
        "$GPGGA,165010.000,4143.6057,N,08338.0788,W,1,00,50.0,203.8,M,-33.7",
        "$GPGGA,165010.000,4143.6057,N,08338.0788,W,1,123456789012345678901,50.0,203.8,M,-33.7,M,,*00",
        "$GPGGA,165010.000,4143.6057,N,08338.0788,W,1*00",
        "$GPGGA",
        "$GPRMC,030719.000,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A*7D",
    };
    for (const char* line : rejected) {
        CNmeaGGA gga;
        EXPECT_FALSE(gga.Parse(Wide(line).c_str())) << line;
    }
}

// `kept` is the reduced quality and `digit` the one sent; `flags` is the complete flag word
// expected from GetFix, not just some bits of it.
struct GgaFlagsCase {
    const char* quality;
    const char* satellites;
    DWORD flags;
    int kept;  // GetQuality
    int digit; // GetQualityDigit
    bool fix, noFix, madeUp;
};

TEST(NmeaGga, FixFlagsFollowQualityAndSatelliteCount)
{
    // Both bits are expected in every row, whatever the quality.
    constexpr DWORD kGga = 0x300;
    constexpr int kMissing = CNmeaGGA::kQualityMissing;
    // The satellite flag follows the count alone: 3 and 4 have their own flags, 5, 8 and 12 share
    // kManySatellites, and 0 and 2 set none. It is set even where the quality means no fix, as in
    // the row with quality 8.
    const GgaFlagsCase cases[] = {
        {"0", "00", kGga | CGpsFix::kGgaNoFix, 0, 0, false, true, false},
        {"1", "03", kGga | CGpsFix::kGgaQualityGps | CGpsFix::kThreeSatellites, 1, 1, true, false, false},
        {"2", "04", kGga | CGpsFix::kGgaQualityDifferential | CGpsFix::kFourSatellites, 2, 2, true, false, false},
        {"3", "05", kGga | CGpsFix::kGgaQuality3 | CGpsFix::kManySatellites, 4, 3, true, false, false},
        {"1", "02", kGga | CGpsFix::kGgaQualityGps, 1, 1, true, false, false},
        // RTK fixed, RTK float and dead reckoning are fixes, kept as differential.
        {"4", "12", kGga | CGpsFix::kGgaQualityDifferential | CGpsFix::kManySatellites, 2, 4, true, false, false},
        {"5", "12", kGga | CGpsFix::kGgaQualityDifferential | CGpsFix::kManySatellites, 2, 5, true, false, false},
        {"6", "00", kGga | CGpsFix::kGgaQualityDifferential, 2, 6, true, false, false},
        // Typed in and simulated: no fix, and made up.
        {"7", "00", kGga | CGpsFix::kGgaNoFix, 0, 7, false, true, true},
        {"8", "08", kGga | CGpsFix::kGgaNoFix | CGpsFix::kManySatellites, 0, 8, false, true, true},
        // An empty quality is kept as no fix but reports neither.
        {"", "08", kGga | CGpsFix::kGgaNoFix | CGpsFix::kManySatellites, 0, kMissing, false, false, false},
    };
    for (const GgaFlagsCase& c : cases) {
        // The checksum stays 5D while the fields before it change, so these rows also rely on
        // Parse not comparing it.
        const std::string line = std::string("$GPGGA,101010.5,4143.6057,N,08338.0788,W,") + c.quality + "," +
                                 c.satellites + ",1.5,203.8,M,-33.7,M,,0000*5D";
        CNmeaGGA gga;
        ASSERT_TRUE(gga.Parse(Wide(line).c_str())) << line;
        EXPECT_EQ(gga.GetQuality(), c.kept) << line;
        EXPECT_EQ(gga.GetQualityDigit(), c.digit) << line;
        EXPECT_EQ(gga.ReportsFix(), c.fix) << line;
        EXPECT_EQ(gga.ReportsNoFix(), c.noFix) << line;
        EXPECT_EQ(gga.ReportsMadeUpPosition(), c.madeUp) << line;
        const CGpsFix fix = gga.GetFix();
        EXPECT_EQ(fix.flags, c.flags) << line;
        EXPECT_EQ(fix.satellites, std::stoi(c.satellites));
        EXPECT_EQ(fix.dop, 1.5);
        EXPECT_EQ(fix.altitude, 203.8);
        // The getters give degrees and the fix radians, so the factor must be applied exactly
        // once.
        EXPECT_EQ(fix.latitude, gga.GetLatitude() * kGpsRadiansPerDegree);
        EXPECT_EQ(fix.longitude, gga.GetLongitude() * kGpsRadiansPerDegree);
        // A GGA sentence carries no speed or course, so both stay 0 in the fix.
        EXPECT_EQ(fix.speed, 0.0);
        EXPECT_EQ(fix.course, 0.0);
        EXPECT_EQ(fix.time.seconds, 10.5);
    }
}

TEST(NmeaGga, TellsWhetherPositionAndAltitudeWereSent)
{
    // Latitude and longitude must both be there to count as a position; one alone does not. A unit
    // letter without a number is not an altitude.
    const struct {
        const char* line;
        bool position, altitude;
    } cases[] = {
        {"$GPGGA,101010,4143.6057,N,08338.0788,W,1,08,1.5,203.8,M,-33.7,M,,", true, true},
        {"$GPGGA,101010,4143.6057,N,08338.0788,W,1,08,1.5,,M,,M,,", true, false},
        {"$GPGGA,101010,,,08338.0788,W,1,08,1.5,203.8,M,-33.7,M,,", false, true},
        {"$GPGGA,101010,4143.6057,N,,,1,08,1.5,203.8,M,-33.7,M,,", false, true},
        {"$GPGGA,142816.359,,,,,0,00,,,M,0.0,M,,0000", false, false},
    };
    // One object takes all the lines in turn, so Parse must reset what the line before left: the
    // altitude is present in the first, gone in the second and back in the third.
    CNmeaGGA gga;
    for (const auto& c : cases) {
        ASSERT_TRUE(gga.Parse(Wide(c.line).c_str())) << c.line;
        EXPECT_EQ(gga.HasPosition(), c.position) << c.line;
        EXPECT_EQ(gga.HasAltitude(), c.altitude) << c.line;
    }
}

} // namespace
