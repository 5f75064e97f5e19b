/*
 * Checks how one line of a recorded track is parsed and how a track file is played back. A line
 * holds up to five numbers and then groups that each begin with a star. The playback tests write
 * small files into a TempDeviceRoot, made before the track opens them, and reading past the last
 * line shows that playback starts over.
 */
#include "gps/emulation_track.h"

#include "platform/testing/temp_device_root.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::testing::TempDeviceRoot;

// Twelve groups "*snr,0.5,1.5" with SNR 30 + n for group n.
std::string Groups(int count)
{
    // Groups(2) is "*31,0.5,1.5*32,0.5,1.5"; the leading star lets it follow the numbers directly.
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "*" + std::to_string(30 + n) + ",0.5,1.5";
    return text;
}

struct ParseCase {
    const char* name;
    std::string line;
    int numbersRead;
    int groupCount;
};

TEST(EmulationTrackLine, ReadsNumbersAndGroups)
{
    // Counting stops at the first number that fails, so an "x" in third place leaves 2 although
    // two good ones follow. Groups are found by their stars regardless, and 14 of them are cut to
    // 12.
    const ParseCase cases[] = {
        {"good line", "52.85,5.31,-4.0,2.88,4.02" + Groups(12) + "\n", 5, 12},
        {"too few groups", "52.85,5.31,-4.0,2.88,4.02" + Groups(7), 5, 7},
        {"non-numeric altitude", "52.85,5.31,x,2.88,4.02" + Groups(12), 2, 12},
        {"no numbers", "abc" + Groups(12), 0, 12},
        {"empty line", "", 0, 0},
        // The search for groups starts at the second character.
        {"leading star", "*1,2,3", 0, 0},
        {"more than twelve groups", "1,2,3,4,5" + Groups(14), 5, 12},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CEmulationTrackLine line = ParseEmulationTrackLine(c.line.c_str());
        EXPECT_EQ(line.numbersRead, c.numbersRead);
        EXPECT_EQ(line.groupCount, c.groupCount);
    }
}

TEST(EmulationTrackLine, KeepsTheValuesAsWritten)
{
    const CEmulationTrackLine line =
        ParseEmulationTrackLine("52.8501550,5.3136167,-4.0,2.8809,4.022984*39,0.174533,5.811946*,1,2*7");
    EXPECT_EQ(line.latitudeDegrees, 52.8501550);
    EXPECT_EQ(line.longitudeDegrees, 5.3136167);
    EXPECT_EQ(line.altitudeMetres, -4.0);
    EXPECT_EQ(line.speedMetresPerSecond, 2.8809);
    EXPECT_EQ(line.courseRadians, 4.022984);
    // Fatal on failure, since the checks below look into the groups counted here.
    ASSERT_EQ(line.groupCount, 3);
    EXPECT_EQ(line.groups[0].numbersRead, 3);
    EXPECT_EQ(line.groups[0].snr, 39.0);
    EXPECT_EQ(line.groups[0].elevation, 0.174533);
    EXPECT_EQ(line.groups[0].azimuth, 5.811946);
    EXPECT_EQ(line.groups[1].numbersRead, 0); // an empty SNR ends the group
    EXPECT_EQ(line.groups[2].numbersRead, 1);
    EXPECT_EQ(line.groups[2].snr, 7.0);
}

std::vector<std::string> ReadLines(CEmulationTrack& track, int count)
{
    std::vector<std::string> lines;
    std::string line;
    // The count is the only end for a track with lines, because it plays in a loop.
    for (int i = 0; i < count && track.ReadLine(line); ++i)
        lines.push_back(line);
    return lines;
}

TEST(EmulationTrack, PlaysInALoopWithoutLineEnds)
{
    TempDeviceRoot root;
    root.write_file("My Documents/t.txt", "first\r\nsecond\nthird");
    CEmulationTrack track;
    // The path differs from the written one in case and separator, and must still find the file.
    ASSERT_TRUE(track.Open(u"my documents\\T.TXT"));
    EXPECT_EQ(ReadLines(track, 5), (std::vector<std::string>{"first", "second", "third", "first", "second"}));
}

TEST(EmulationTrack, EmptyOrMissingFileGivesNoLine)
{
    TempDeviceRoot root;
    root.write_file("My Documents/empty.txt", "");
    CEmulationTrack track;
    std::string line = "kept";
    EXPECT_FALSE(track.Open(u"My Documents\\missing.txt"));
    EXPECT_FALSE(track.IsOpen());
    EXPECT_FALSE(track.ReadLine(line));
    ASSERT_TRUE(track.Open(u"My Documents\\empty.txt"));
    EXPECT_FALSE(track.ReadLine(line));
    // The second read shows that an empty file, started over, still ends in a refusal.
    EXPECT_FALSE(track.ReadLine(line));
    EXPECT_EQ(line, "kept");
}

TEST(EmulationTrack, LongestLineIsWholeAndLongerOnesLoseOnlyTheirTail)
{
    const std::string longest(CEmulationTrack::kMaxLineLength, 'a');
    // The digits lie beyond the limit: they must vanish, not come back as a line of their own
    // before "next".
    const std::string longer = std::string(CEmulationTrack::kMaxLineLength, 'b') + "1,2,3,4,5";
    TempDeviceRoot root;
    root.write_file("t.txt", longest + "\n" + longer + "\nnext\n");
    CEmulationTrack track;
    ASSERT_TRUE(track.Open(u"t.txt"));
    EXPECT_EQ(ReadLines(track, 4),
              (std::vector<std::string>{longest, longer.substr(0, CEmulationTrack::kMaxLineLength), "next", longest}));
}

TEST(EmulationTrack, OpeningAgainStartsTheNewFile)
{
    TempDeviceRoot root;
    root.write_file("a.txt", "a1\na2\n");
    root.write_file("b.txt", "b1\nb2\n");
    CEmulationTrack track;
    ASSERT_TRUE(track.Open(u"a.txt"));
    // One line leaves a.txt half read, so a position carried over to b.txt would show.
    EXPECT_EQ(ReadLines(track, 1), std::vector<std::string>{"a1"});
    ASSERT_TRUE(track.Open(u"b.txt"));
    EXPECT_EQ(ReadLines(track, 3), (std::vector<std::string>{"b1", "b2", "b1"}));
    EXPECT_FALSE(track.Open(u"c.txt"));
    EXPECT_FALSE(track.IsOpen());
}

} // namespace
