#include "gps/nmea_vtg.h"

#include "nmea_test_lines.h"

#include <gtest/gtest.h>

using nmea_test::Wide;

TEST(NmeaVtg, ReadsTrueCourseAndKnots)
{
    CNmeaVTG vtg;
    ASSERT_TRUE(vtg.Parse(u"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48"));
    EXPECT_EQ(vtg.GetCourse(), 54.7);
    EXPECT_EQ(vtg.GetSpeed(), 5.5);
    // Exactly six fields are enough.
    ASSERT_TRUE(vtg.Parse(u"$GNVTG,12,T,,M,3"));
    EXPECT_EQ(vtg.GetCourse(), 12.0);
    EXPECT_EQ(vtg.GetSpeed(), 3.0);
    // The course folded into one turn; a refused sentence keeps the values.
    ASSERT_TRUE(vtg.Parse(u"$GPVTG,-10,T,,M,3"));
    EXPECT_EQ(vtg.GetCourse(), 350.0);
    ASSERT_TRUE(vtg.Parse(u"$GPVTG,720,T,,M,3"));
    EXPECT_EQ(vtg.GetCourse(), 0.0);
    EXPECT_FALSE(vtg.Parse(u"$GPVTG,1e999,T,,M,4"));
    EXPECT_EQ(vtg.GetCourse(), 0.0);
    EXPECT_EQ(vtg.GetSpeed(), 3.0);
}

TEST(NmeaVtg, RejectsMissingValuesAndShortSentences)
{
    const char* const rejected[] = {
        // The receiver had no course while standing still.
        "$GNVTG,,T,,M,0.117,N,0.216,K,A*3F",
        "$GPVTG,054.7,T,034.4,M,,N,010.2,K*48",
        // A course or speed beyond every double, a negative speed.
        "$GPVTG,1e999,T,,M,5.5,N,10.2,K",
        "$GPVTG,-1e999,T,,M,5.5,N,10.2,K",
        "$GPVTG,54.7,T,,M,1e999,N,10.2,K",
        "$GPVTG,54.7,T,,M,-1,N,10.2,K",
        // Five fields.
        "$GPVTG,054.7,T,034.4,M",
        "$GPVTG",
        "$GPRMC,054.7,T,034.4,M,005.5,N,010.2,K*48",
    };
    for (const char* line : rejected) {
        CNmeaVTG vtg;
        EXPECT_FALSE(vtg.Parse(Wide(line).c_str())) << line;
    }
}
