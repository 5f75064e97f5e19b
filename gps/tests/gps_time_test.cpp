/*
 * Checks the GPS time record against its text form and the framework's CTime. Expected values are
 * written as TimeFields and compared field by field in ExpectFields, while MakeGpsTime builds the
 * inputs. Both Format and the way through CTime drop fractions of a second, so only whole seconds
 * survive a round trip.
 */
#include "gps/gps_time.h"

#include "gps_test_time.h"
#include "platform/framework/ctime.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The year counts from 2000, as in CGpsTime: 6 stands for 2006.
struct TimeFields {
    int year, month, day, hour, minute;
    double seconds;
};

void ExpectFields(const CGpsTime& t, const TimeFields& f, const std::string& context)
{
    EXPECT_EQ(t.year, f.year) << context;
    EXPECT_EQ(t.month, f.month) << context;
    EXPECT_EQ(t.day, f.day) << context;
    EXPECT_EQ(t.hour, f.hour) << context;
    EXPECT_EQ(t.minute, f.minute) << context;
    EXPECT_EQ(t.seconds, f.seconds) << context;
}

TEST(GpsTime, StartsAtTheFirstOfJanuary2000)
{
    ExpectFields(CGpsTime(), {0, 1, 1, 0, 0, 0.0}, "default");
    EXPECT_EQ(CGpsTime().Format(), CString(u"2000,1,1,0,0,0"));
}

TEST(GpsTime, FormatWritesTheFullYearAndWholeSeconds)
{
    // 7.9 seconds come out as 7: the fraction is cut off, not rounded.
    EXPECT_EQ(MakeGpsTime(6, 5, 5, 14, 30, 7.9).Format(), CString(u"2006,5,5,14,30,7"));
}

TEST(GpsTime, ParseReadsUpToSixNumbers)
{
    struct Case {
        std::u16string text;
        TimeFields fields;
    };
    // Fields that are not read become 0, even month and day, so an empty text does not leave the
    // default 1 January. In the last case 90 spaces and "2006,5,5," fill the 99 characters, and
    // the 14 starts at the hundredth.
    const Case cases[] = {
        {u"2006,5,5", {6, 5, 5, 0, 0, 0.0}},
        {u"", {0, 0, 0, 0, 0, 0.0}},
        {u"2024,12,31,23,59,30.5", {24, 12, 31, 23, 59, 30.5}},
        {u"2255,1,1,0,0,0", {255, 1, 1, 0, 0, 0.0}},
        // Reading stops at the first field that is not a number.
        {u"2010,7,x,9", {10, 7, 0, 0, 0, 0.0}},
        // Only the first 99 characters count: the hour is cut off.
        {std::u16string(90, u' ') + u"2006,5,5,14", {6, 5, 5, 0, 0, 0.0}},
    };
    for (const Case& c : cases) {
        CGpsTime t;
        t.Parse(c.text.c_str());
        ExpectFields(t, c.fields, std::string(c.text.begin(), c.text.end()));
    }
}

TEST(GpsTime, FormatAndParseRoundTrip)
{
    CGpsTime back;
    back.Parse(MakeGpsTime(26, 12, 18, 9, 5, 41.0).Format());
    ExpectFields(back, {26, 12, 18, 9, 5, 41.0}, "round trip");
}

TEST(GpsTime, ConvertsToAndFromTheFrameworkTime)
{
    const CTime time = MakeGpsTime(14, 12, 31, 3, 7, 19.75).ToCTime();
    EXPECT_EQ(time.GetYear(), 2014);
    EXPECT_EQ(time.GetMonth(), 12);
    EXPECT_EQ(time.GetDay(), 31);
    EXPECT_EQ(time.GetHour(), 3);
    EXPECT_EQ(time.GetMinute(), 7);
    // 19.75 becomes 19 here, and FromCTime can only give 19.0 back.
    EXPECT_EQ(time.GetSecond(), 19);

    CGpsTime back;
    back.FromCTime(time);
    ExpectFields(back, {14, 12, 31, 3, 7, 19.0}, "from CTime");
}

} // namespace
