/*
 * Checks the static helpers that cut a sentence line into fields and turn single fields into
 * numbers, angles and times. Each helper gets its text directly, without a record around it, and
 * hands its result back through an argument of the caller. The checks therefore cover both the
 * returned success and what the argument holds after a refusal.
 */
#include "gps/nmea_sentence.h"

#include "gps/gps_time.h"
#include "nmea_test_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using nmea_test::Wide;

namespace {

// Runs Split with room for `capacity` fields and copies the fields into strings of their own while
// the buffer still lives.
std::vector<std::u16string> SplitAll(const std::string& line, int capacity)
{
    const std::u16string wide = Wide(line);
    // Room for the whole line and a terminator. The '#' filling makes leftover text visible if a
    // field is not ended where it should be.
    std::vector<WCHAR> buffer(wide.size() + 1, u'#');
    // The extra slot stays null as a guard for the check below, and keeps the array from being
    // empty when the capacity is 0.
    std::vector<LPTSTR> fields(static_cast<size_t>(capacity) + 1, nullptr);
    const int count = CNmeaSentence::Split(wide.c_str(), u",*", buffer.data(), fields.data(), capacity);
    std::vector<std::u16string> result;
    for (int i = 0; i < count; ++i)
        result.emplace_back(fields[static_cast<size_t>(i)]);
    // Nothing is stored past the capacity.
    EXPECT_EQ(fields[static_cast<size_t>(capacity)], nullptr);
    return result;
}

TEST(NmeaSentence, SplitCutsAtEverySeparator)
{
    struct Case {
        const char* line;
        int capacity;
        std::vector<std::u16string> fields;
    };
    // Comma and asterisk both separate, so the checksum comes out as a field of its own: "T*48"
    // gives "T" and "48".
    const Case cases[] = {
        {"$GPVTG,054.7,T*48", 10, {u"$GPVTG", u"054.7", u"T", u"48"}},
        {"a,,b", 10, {u"a", u"", u"b"}},
        {",a", 10, {u"", u"a"}},
        // A separator that ends the line starts no further field.
        {"a,b,", 10, {u"a", u"b"}},
        {",", 10, {u""}},
        {"", 10, {}},
        {"abc", 10, {u"abc"}},
        // The field array's capacity stops the split.
        {"a,b,c,d", 2, {u"a", u"b"}},
        {"a,b", 2, {u"a", u"b"}},
        {"a,b,c", 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitAll(c.line, c.capacity), c.fields) << c.line << " / " << c.capacity;
}

TEST(NmeaSentence, ParseNumberReadsTheLeadingNumber)
{
    // A start value no case produces shows that the empty field left it alone.
    double value = -1.0;
    EXPECT_FALSE(CNmeaSentence::ParseNumber(u"", value));
    EXPECT_EQ(value, -1.0);
    EXPECT_TRUE(CNmeaSentence::ParseNumber(u"054.7", value));
    EXPECT_EQ(value, 54.7);
    EXPECT_TRUE(CNmeaSentence::ParseNumber(u"-33.7M", value));
    EXPECT_EQ(value, -33.7);
    // Text without a number succeeds with 0, so success does not prove that there were digits.
    EXPECT_TRUE(CNmeaSentence::ParseNumber(u"K", value));
    EXPECT_EQ(value, 0.0);
}

TEST(NmeaSentence, ParseLatitudeAndLongitude)
{
    struct Case {
        bool latitude;
        const char* field;
        WCHAR letter;
        bool ok;
        double degrees;
    };
    // The last two digits before the point belong to the minutes: "12118.85478" is 121 degrees and
    // 18.85478 minutes, about 121.3142 degrees, negative for W. Exactly 90 and 180 degrees pass;
    // 0.001 or 0.0001 minutes more fail.
    const Case cases[] = {
        {true, "4404.14066", u'N', true, 44 + 4.14066 / 60},
        {true, "3747.0873", u'S', true, -(37 + 47.0873 / 60)},
        {true, "9000.000", u'N', true, 90.0},
        {true, "9000.001", u'N', false, 0.0},
        {true, "4404.1", u'N', false, 0.0}, // six units
        {true, "", u'N', false, 0.0},
        {false, "12118.85478", u'W', true, -(121 + 18.85478 / 60)},
        {false, "17518.8938", u'E', true, 175 + 18.8938 / 60},
        {false, "18000.0000", u'E', true, 180.0},
        {false, "18000.0001", u'E', false, 0.0},
        {false, "00000.00", u'W', true, -0.0},
    };
    for (const Case& c : cases) {
        const std::u16string field = Wide(c.field);
        double degrees = 0.0;
        const bool ok = c.latitude ? CNmeaSentence::ParseLatitude(field.c_str(), c.letter, degrees)
                                   : CNmeaSentence::ParseLongitude(field.c_str(), c.letter, degrees);
        EXPECT_EQ(ok, c.ok) << c.field;
        // The degrees are compared only for accepted fields; a refused row's 0.0 is a filler.
        if (c.ok) {
            EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.field;
        }
    }
}

TEST(NmeaSentence, ParseTimeStoresEachPartThatPassed)
{
    // One time goes through all the calls, so each check also sees what the earlier ones left.
    CGpsTime time;
    ASSERT_TRUE(CNmeaSentence::ParseTime(u"171926.25", time));
    EXPECT_EQ(time.hour, 17);
    EXPECT_EQ(time.minute, 19);
    EXPECT_EQ(time.seconds, 26.25);

    // Six units are not enough.
    EXPECT_FALSE(CNmeaSentence::ParseTime(u"113258", time));
    // Still 17 and not 11: a field that is too short is refused before any part is stored.
    EXPECT_EQ(time.hour, 17);

    // The hour passes and is stored; the minute fails.
    EXPECT_FALSE(CNmeaSentence::ParseTime(u"086000.0", time));
    EXPECT_EQ(time.hour, 8);
    EXPECT_EQ(time.minute, 19);

    EXPECT_FALSE(CNmeaSentence::ParseTime(u"240000.0", time));
    EXPECT_FALSE(CNmeaSentence::ParseTime(u"235960.0", time));
    // Hour 24 stored nothing. The second call stored 23 and 59 before its seconds of 60 failed, so
    // the seconds are still those of the first time.
    EXPECT_EQ(time.hour, 23);
    EXPECT_EQ(time.minute, 59);
    EXPECT_EQ(time.seconds, 26.25);
}

} // namespace
