/*
 * Feeds GSA sentences to CNmeaGSA::Parse and checks the mode, fix type, satellite slots and
 * dilutions it keeps. Accepted sentences run as parameters of GsaAccepted, while slot access and
 * rejected lines have their own tests.
 */
#include "gps/nmea_gsa.h"

#include "nmea_test_lines.h"

#include <gtest/gtest.h>

using nmea_test::Wide;

namespace {

// Mode is 1 for A and 0 for M. `used` counts the filled slots, so empty ones between the commas do
// not add to it.
struct GsaCase {
    const char* line;
    int mode, fixType, used;
    double pdop, hdop, vdop;
};

class GsaAccepted : public testing::TestWithParam<GsaCase> {};

TEST_P(GsaAccepted, ReadsFixSatellitesAndDilutions)
{
    const GsaCase& c = GetParam();
    CNmeaGSA gsa;
    ASSERT_TRUE(gsa.Parse(Wide(c.line).c_str())) << c.line;
    EXPECT_EQ(gsa.GetMode(), c.mode);
    EXPECT_EQ(gsa.GetFixType(), c.fixType);
    EXPECT_EQ(gsa.CountUsedSatellites(), c.used);
    EXPECT_EQ(gsa.GetPdop(), c.pdop);
    EXPECT_EQ(gsa.GetHdop(), c.hdop);
    EXPECT_EQ(gsa.GetVdop(), c.vdop);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, GsaAccepted,
    testing::Values(GsaCase{"$GPGSA,A,3,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5*33", 1, 3, 8, 1.8, 1.1, 1.5},
                    GsaCase{"$GPGSA,A,2,31,16,29,,,,,,,,,,7.3,7.2,1.0*3D", 1, 2, 3, 7.3, 7.2, 1.0},
                    // Fix digit 1 (no fix) parses with fix type 0.
                    GsaCase{"$GPGSA,A,1,,,,,,,,,,,,,,,*1E", 1, 0, 0, 0.0, 0.0, 0.0},
                    // Another talker, manual mode, all twelve slots, no checksum.
                    GsaCase{"$GNGSA,M,3,1,2,3,4,5,6,7,8,9,10,11,12,1.56,0.91,1.27", 0, 3, 12, 1.56, 0.91, 1.27}));

TEST(NmeaGsa, SatelliteSlotsHoldThePrnNumbers)
{
    CNmeaGSA gsa;
    ASSERT_TRUE(gsa.Parse(u"$GNGSA,A,3,67,83,76,82,68,,,,,,,,1.56,0.91,1.27*1D"));
    EXPECT_EQ(gsa.GetSatellite(0), 67);
    EXPECT_EQ(gsa.GetSatellite(4), 68);
    EXPECT_EQ(gsa.GetSatellite(5), 0);
    // Index 12 is one past the twelve slots and gives 0, just like an empty slot.
    EXPECT_EQ(gsa.GetSatellite(12), 0);
}

TEST(NmeaGsa, RejectsOtherFixDigitsAndCutLines)
{
    // The fix digit must be there and be 1, 2 or 3. The cut lines end before the VDOP, after eight
    // satellites, after the mode and after the type; the last line is a GSV sentence with GSA
    // fields.
    const char* const rejected[] = {
        "$GPGSA,A,4,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5*33",
        "$GPGSA,A,,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5*33",
        "$GPGSA,A,3,17,28,06,01,30,20,26,13,,,,,1.8,1.1",
        "$GPGSA,A,3,17,28,06,01,30,20,26,13*33",
        "$GPGSA,A",
        "$GPGSA",
        "$GPGSV,A,3,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5*33",
    };
    for (const char* line : rejected) {
        CNmeaGSA gsa;
        EXPECT_FALSE(gsa.Parse(Wide(line).c_str())) << line;
    }
}

} // namespace
