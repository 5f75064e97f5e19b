#include "gps/nmea_rmc.h"

#include "gps/gps_angles.h"
#include "nmea_test_lines.h"

#include <gtest/gtest.h>

#include <cmath>

using nmea_test::Wide;

namespace {

struct RmcCase {
    const char* line;
    int hour, minute;
    double seconds;
    int day, month, year;
    int status;
    double latitude, longitude, speed, course;
};

class RmcAccepted : public testing::TestWithParam<RmcCase> {};

TEST_P(RmcAccepted, ReadsEveryField)
{
    const RmcCase& c = GetParam();
    CNmeaRMC rmc;
    ASSERT_TRUE(rmc.Parse(Wide(c.line).c_str())) << c.line;
    const CGpsTime& t = rmc.GetTime();
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.minute);
    EXPECT_DOUBLE_EQ(t.seconds, c.seconds);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(rmc.GetStatus(), c.status);
    EXPECT_NEAR(rmc.GetLatitude(), c.latitude, 1e-12);
    EXPECT_NEAR(rmc.GetLongitude(), c.longitude, 1e-12);
    EXPECT_DOUBLE_EQ(rmc.GetSpeed(), c.speed);
    EXPECT_DOUBLE_EQ(rmc.GetCourse(), c.course);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, RmcAccepted,
    testing::Values(
        // Southern and eastern hemisphere.
        RmcCase{"$GPRMC,030719.000,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A*7D", 3, 7, 19.0, 31, 12, 14, 1,
                -(37 + 47.0873 / 60), 175 + 18.8938 / 60, 0.69, 181.39},
        // Whole seconds, western hemisphere.
        RmcCase{"$GPRMC,113258,A,3238.9148,N,10822.4466,W,005.3,247.1,181022,009.3,E*6B", 11, 32, 58.0, 18, 10, 22, 1,
                32 + 38.9148 / 60, -(108 + 22.4466 / 60), 5.3, 247.1},
        // Another talker; an empty course reads as 0.
        RmcCase{"$GNRMC,171926.00,A,4404.14063,N,12118.85478,W,0.117,,180315,,,A*76", 17, 19, 26.0, 18, 3, 15, 1,
                44 + 4.14063 / 60, -(121 + 18.85478 / 60), 0.117, 0.0},
        // Status V with complete fields: parsed, status 0.
        RmcCase{"$GPRMC,165010.000,V,4143.6057,N,08338.0788,W,0.60,231.03,180710,,,E*67", 16, 50, 10.0, 18, 7, 10, 0,
                41 + 43.6057 / 60, -(83 + 38.0788 / 60), 0.60, 231.03},
        // A longitude's degrees have no range test; 29 February of a leap year.
        RmcCase{"$GPRMC,000000,A,0000.0000,N,19000.0000,E,,,290224", 0, 0, 0.0, 29, 2, 24, 1, 0.0, 190.0, 0.0, 0.0},
        // The last moment of a day, minutes of 60 allowed, no checksum.
        RmcCase{"$GPRMC,235959.999,A,8960.0000,N,00000.0000,W,1,2,010100", 23, 59, 59.999, 1, 1, 0, 1, 90.0, -0.0, 1.0,
                2.0},
        // A course is folded into one turn.
        RmcCase{"$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,360,010120", 12, 0, 0.0, 1, 1, 20, 1, 40.0, 0.0, 0.0, 0.0},
        RmcCase{"$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,-90.5,010120", 12, 0, 0.0, 1, 1, 20, 1, 40.0, 0.0, 0.0,
                269.5},
        RmcCase{"$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,1e300,010120", 12, 0, 0.0, 1, 1, 20, 1, 40.0, 0.0, 0.0,
                std::fmod(1e300, 360.0)}));

class RmcRejected : public testing::TestWithParam<const char*> {};

TEST_P(RmcRejected, FailsAndKeepsTheLastTime)
{
    CNmeaRMC rmc;
    ASSERT_TRUE(rmc.Parse(u"$GPRMC,030719.000,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A*7D"));
    EXPECT_FALSE(rmc.Parse(Wide(GetParam()).c_str())) << GetParam();
    const CGpsTime& t = rmc.GetTime();
    EXPECT_EQ(t.hour, 3);
    EXPECT_EQ(t.minute, 7);
    EXPECT_EQ(t.seconds, 19.0);
    EXPECT_EQ(t.day, 31);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.year, 14);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, RmcRejected,
    testing::Values(
        // No fix yet: empty position, as receivers send at start-up.
        "$GPRMC,142816.359,V,,,,,,,180708,,,N*4C",
        // Latitude degrees 91; minutes above 60.
        "$GPRMC,120000,A,9130.0000,N,00000.0000,E,0,0,010120", "$GPRMC,120000,A,4061.0000,N,00000.0000,E,0,0,010120",
        "$GPRMC,120000,A,4000.0000,N,00061.0000,E,0,0,010120",
        // Hour 24, minute 60, second 60, no time at all.
        "$GPRMC,240000,A,4000.0000,N,00000.0000,E,0,0,010120", "$GPRMC,126000,A,4000.0000,N,00000.0000,E,0,0,010120",
        "$GPRMC,125960,A,4000.0000,N,00000.0000,E,0,0,010120", "$GPRMC,,A,4000.0000,N,00000.0000,E,0,0,010120",
        // The date: empty, not a real day, 29 February of a common year,
        // month 13, not six digits.
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,0,,,,A*00", "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,0,310420",
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,0,290223", "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,0,011320",
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,0,01012", "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,0,0101200",
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,0,01a120",
        // A status of two letters; a line cut before its date.
        "$GPRMC,120000,AV,4000.0000,N,00000.0000,E,0,0,010120", "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,0",
        // A number field of 20 units.
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0.000000000000000001,0,010120",
        // A course or speed beyond every double, a negative speed.
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,1e999,010120",
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,0,-1e999,010120",
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,1e999,0,010120",
        "$GPRMC,120000,A,4000.0000,N,00000.0000,E,-0.5,0,010120",
        // Other sentences and bare text.
        "$GPGGA,030719.000,3747.0873,S,17518.8938,E,1,08,1.1,59.9,M,23.7,M,,0000*7D", "$GPRM", ""));

TEST(NmeaRmc, FixAndPointCarryRadiansAndTheSentenceUnits)
{
    CNmeaRMC rmc;
    ASSERT_TRUE(rmc.Parse(u"$GPRMC,113258,A,3238.9148,N,10822.4466,W,005.3,247.1,181022,009.3,E*6B"));

    const CGpsFix fix = rmc.GetFix();
    EXPECT_EQ(fix.latitude, rmc.GetLatitude() * kGpsRadiansPerDegree);
    EXPECT_EQ(fix.longitude, rmc.GetLongitude() * kGpsRadiansPerDegree);
    EXPECT_EQ(fix.altitude, 0.0);
    EXPECT_EQ(fix.speed, 5.3);
    EXPECT_EQ(fix.course, 247.1);
    EXPECT_EQ(fix.dop, 0.0);
    EXPECT_EQ(fix.flags, 0u);
    EXPECT_EQ(fix.satellites, 0);
    EXPECT_EQ(fix.time.day, 18);
    EXPECT_EQ(fix.time.hour, 11);

    const CGpsPoint point = rmc.GetPoint();
    EXPECT_EQ(point.latitude, fix.latitude);
    EXPECT_EQ(point.longitude, fix.longitude);
    EXPECT_EQ(point.speed, 0.0);
    EXPECT_EQ(point.time.year, 22);
    EXPECT_EQ(point.time.seconds, 58.0);
}

} // namespace
