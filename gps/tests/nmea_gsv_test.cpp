/*
 * Feeds satellite-view lines to a CNmeaGSV and checks which satellites it shows. Messages of a
 * group gather in a back half, and the front half, which GetSatellite and GetFrontCount read,
 * changes when the group's last message arrives. One record carries an unfinished group from line
 * to line, so the order of the Feed calls is part of each test. Most checks compare the front's
 * PRNs as a list.
 */
#include "gps/nmea_gsv.h"

#include "nmea_test_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using nmea_test::Wide;

namespace {

// The widened string is a temporary that lives until Parse returns, so the pointer is good for
// this one call.
bool Feed(CNmeaGSV& gsv, const std::string& line) { return gsv.Parse(Wide(line).c_str()); }

// A null entry becomes -1, so a count larger than the reachable satellites shows up as a list
// mismatch instead of a crash.
std::vector<int> FrontPrns(const CNmeaGSV& gsv)
{
    std::vector<int> prns;
    for (int i = 0; i < gsv.GetFrontCount(); ++i) {
        const CNmeaGSV::Satellite* satellite = gsv.GetSatellite(i);
        prns.push_back(satellite != nullptr ? satellite->prn : -1);
    }
    return prns;
}

// One message of a group announcing `inView` satellites, with the PRNs
// given (elevation PRN, azimuth 10 x PRN, SNR 30 + PRN).
std::string GsvMessage(int messages, int number, int inView, const std::vector<int>& prns)
{
    // The number in view is written as given, not counted from `prns`, so one message can announce
    // 14 and carry four. GsvMessage(1, 1, 2, {1, 2}) gives "$GPGSV,1,1,2,1,1,10,31,2,2,20,32*00".
    std::string line =
        "$GPGSV," + std::to_string(messages) + "," + std::to_string(number) + "," + std::to_string(inView);
    for (int prn : prns) {
        line += "," + std::to_string(prn) + "," + std::to_string(prn) + "," + std::to_string(10 * prn) + "," +
                std::to_string(30 + prn);
    }
    // The tests expect these lines to be accepted with 00 in place of a computed checksum.
    return line + "*00";
}

// Messages of 4, 4 and 2 satellites, to be fed in this order. PRNs 13, 6, 3 and 14 (indexes 5, 6,
// 8 and 9) have no SNR.
const char* const kGroupOfTen[] = {
    "$GPGSV,3,1,10,16,74,173,27,23,42,310,21,31,40,066,23,32,39,218,22*7F",
    "$GPGSV,3,2,10,20,38,248,21,13,16,310,,06,15,156,,29,15,048,16*7E",
    "$GPGSV,3,3,10,03,08,171,,14,06,129,*7D",
};

TEST(NmeaGsv, StartsWithNoSatellites)
{
    CNmeaGSV gsv;
    EXPECT_EQ(gsv.GetFrontCount(), 0);
    EXPECT_EQ(gsv.GetSatellite(0), nullptr);
    EXPECT_EQ(gsv.GetSatellite(-1), nullptr);
}

TEST(NmeaGsv, ThreeMessageGroupShowsOnlyWhenComplete)
{
    CNmeaGSV gsv;
    // A group of one message is complete at once. It gives the front known contents, so that
    // "unchanged" can be told from "empty" below.
    ASSERT_TRUE(Feed(gsv, GsvMessage(1, 1, 2, {1, 2})));
    ASSERT_EQ(FrontPrns(gsv), (std::vector<int>{1, 2}));

    ASSERT_TRUE(Feed(gsv, kGroupOfTen[0]));
    ASSERT_TRUE(Feed(gsv, kGroupOfTen[1]));
    EXPECT_EQ(FrontPrns(gsv), (std::vector<int>{1, 2}));
    EXPECT_EQ(gsv.GetBackCount(), 8);

    ASSERT_TRUE(Feed(gsv, kGroupOfTen[2]));
    EXPECT_EQ(FrontPrns(gsv), (std::vector<int>{16, 23, 31, 32, 20, 13, 6, 29, 3, 14}));
    // Completing the group leaves the back half empty for the next one.
    EXPECT_EQ(gsv.GetBackCount(), 0);
    EXPECT_EQ(gsv.GetSatellitesInView(), 10);
    EXPECT_EQ(gsv.GetNumberOfMessages(), 3);
    EXPECT_EQ(gsv.GetMessageNumber(), 3);

    const CNmeaGSV::Satellite* first = gsv.GetSatellite(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->elevation, 74);
    EXPECT_EQ(first->azimuth, 173);
    EXPECT_EQ(first->snr, 27);
    EXPECT_EQ(first->valid, 1);
    // An empty SNR field, and one left out before the checksum.
    EXPECT_EQ(gsv.GetSatellite(5)->snr, 0);
    EXPECT_EQ(gsv.GetSatellite(9)->snr, 0);
    EXPECT_EQ(gsv.GetSatellite(9)->azimuth, 129);
    // One past the ten shown.
    EXPECT_EQ(gsv.GetSatellite(10), nullptr);
}

TEST(NmeaGsv, GroupOfFourteenKeepsItsFirstTwelve)
{
    CNmeaGSV gsv;
    ASSERT_TRUE(Feed(gsv, GsvMessage(4, 1, 14, {1, 2, 3, 4})));
    ASSERT_TRUE(Feed(gsv, GsvMessage(4, 2, 14, {5, 6, 7, 8})));
    ASSERT_TRUE(Feed(gsv, GsvMessage(4, 3, 14, {9, 10, 11, 12})));
    // The back half is full, but the group is not over yet.
    EXPECT_EQ(gsv.GetFrontCount(), 0);
    // Satellites 13 and 14 no longer fit, yet the message is accepted, because it is the one that
    // completes the group.
    ASSERT_TRUE(Feed(gsv, GsvMessage(4, 4, 14, {13, 14})));
    EXPECT_EQ(FrontPrns(gsv), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The last place kept holds PRN 12, hence 30 + 12.
    EXPECT_EQ(gsv.GetSatellite(11)->snr, 42);

    // The next group replaces it whole.
    for (const char* line : kGroupOfTen)
        ASSERT_TRUE(Feed(gsv, line));
    EXPECT_EQ(gsv.GetFrontCount(), 10);
}

TEST(NmeaGsv, NoneInViewEmptiesTheFront)
{
    CNmeaGSV gsv;
    for (const char* line : kGroupOfTen)
        ASSERT_TRUE(Feed(gsv, line));
    // Zero in view is a complete group of one message, so it replaces the ten satellites with
    // none.
    ASSERT_TRUE(Feed(gsv, "$GPGSV,1,1,00*79"));
    EXPECT_EQ(gsv.GetFrontCount(), 0);
    EXPECT_EQ(gsv.GetSatellite(0), nullptr);
}

TEST(NmeaGsv, GroupJoinedMidwayIsNotShown)
{
    CNmeaGSV gsv;
    // Without message 1 there is no group to continue, so message 2 is refused, and message 3
    // after it.
    EXPECT_FALSE(Feed(gsv, kGroupOfTen[1]));
    EXPECT_FALSE(Feed(gsv, kGroupOfTen[2]));
    EXPECT_EQ(gsv.GetFrontCount(), 0);

    // The refused messages leave nothing behind that would block a group fed from its start.
    for (const char* line : kGroupOfTen)
        ASSERT_TRUE(Feed(gsv, line));
    EXPECT_EQ(gsv.GetFrontCount(), 10);
}

TEST(NmeaGsv, BrokenGroupKeepsThePreviousOne)
{
    CNmeaGSV gsv;
    ASSERT_TRUE(Feed(gsv, GsvMessage(1, 1, 2, {1, 2})));
    // The rows run one after another on the same record. A row may leave a group unfinished, and
    // the next row's message 1 has to start afresh over it.
    const std::vector<std::string> broken[] = {
        // A message lost in between.
        {kGroupOfTen[0], kGroupOfTen[2]},
        // A damaged header inside the group.
        {kGroupOfTen[0], "$GPGSV,,2,10,20,38,248,21*00", kGroupOfTen[2]},
        {kGroupOfTen[0], "$GPGSV,3,x,10,20,38,248,21*00", kGroupOfTen[2]},
        // A message count that changes within the group.
        {kGroupOfTen[0], "$GPGSV,2,2,10,20,38,248,21*00"},
        // A message number beyond the count.
        {"$GPGSV,3,4,10,20,38,248,21*00"},
    };
    for (const std::vector<std::string>& lines : broken) {
        // The results are not checked, since a row can mix accepted and refused lines; what counts
        // is the front afterwards.
        for (const std::string& line : lines)
            Feed(gsv, line);
        EXPECT_EQ(FrontPrns(gsv), (std::vector<int>{1, 2})) << lines.back();
    }
}

TEST(NmeaGsv, RejectsOtherSentencesAndShortLines)
{
    CNmeaGSV gsv;
    for (const char* line : {"$GPGSV,1,1,", "$GPGSV", "", "$GPGSA,A,3,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5*33"})
        EXPECT_FALSE(Feed(gsv, line)) << line;
}

TEST(NmeaGsv, ReceiverWithThirteenSatellitesShowsTwelve)
{
    const std::vector<std::u16string> lines = nmea_test::ReadRecording("neo-m8n.log");
    CNmeaGSV gsv;
    int groups = 0;
    for (const std::u16string& line : lines) {
        if (line.compare(0, 6, u"$GPGSV") != 0)
            continue;
        gsv.Parse(line.c_str());
        // The front is compared only at the end of a group, when it matches the number in view: 10
        // in view shows 10, 13 shows 12.
        if (gsv.GetMessageNumber() == gsv.GetNumberOfMessages()) {
            ++groups;
            EXPECT_EQ(gsv.GetFrontCount(), std::min(12, gsv.GetSatellitesInView()));
        }
    }
    // Without this count the test would also pass on a recording in which no group ever ended.
    EXPECT_EQ(groups, 22);
    // The last group of the recording: 13 in view, the 32nd left out.
    EXPECT_EQ(FrontPrns(gsv), (std::vector<int>{1, 3, 4, 8, 11, 12, 14, 17, 22, 23, 25, 31}));
}

} // namespace
