#include "gps/gps_time.h"

#include "platform/framework/ctime.h"

#include <string>

#include <gtest/gtest.h>

namespace {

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
    CGpsTime t;
    t.year = 6;
    t.month = 5;
    t.day = 5;
    t.hour = 14;
    t.minute = 30;
    t.seconds = 7.9;
    EXPECT_EQ(t.Format(), CString(u"2006,5,5,14,30,7"));
}

TEST(GpsTime, ParseReadsUpToSixNumbers)
{
    struct Case {
        std::u16string text;
        TimeFields fields;
    };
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
    CGpsTime t;
    t.year = 26;
    t.month = 12;
    t.day = 18;
    t.hour = 9;
    t.minute = 5;
    t.seconds = 41.0;
    CGpsTime back;
    back.Parse(t.Format());
    ExpectFields(back, {26, 12, 18, 9, 5, 41.0}, "round trip");
}

TEST(GpsTime, ConvertsToAndFromTheFrameworkTime)
{
    CGpsTime t;
    t.year = 14;
    t.month = 12;
    t.day = 31;
    t.hour = 3;
    t.minute = 7;
    t.seconds = 19.75;
    const CTime time = t.ToCTime();
    EXPECT_EQ(time.GetYear(), 2014);
    EXPECT_EQ(time.GetMonth(), 12);
    EXPECT_EQ(time.GetDay(), 31);
    EXPECT_EQ(time.GetHour(), 3);
    EXPECT_EQ(time.GetMinute(), 7);
    EXPECT_EQ(time.GetSecond(), 19);

    CGpsTime back;
    back.FromCTime(time);
    ExpectFields(back, {14, 12, 31, 3, 7, 19.0}, "from CTime");
}

} // namespace
