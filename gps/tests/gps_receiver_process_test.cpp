// Processing on the virtual clock: the fix state from each kind of
// sentence, the time-outs at and just past their limits, several satellite
// systems, and whole recordings paced one epoch per processing step.
#include "gps/gps_receiver.h"
#include "gps/tests/gps_receiver_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace receiver_test;

namespace {

const std::string kGsa3D = Sentence("GPGSA,A,3,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5");
const std::string kGsa3DTwoSatellites = Sentence("GPGSA,A,3,17,28,,,,,,,,,,,1.8,1.1,1.5");
const std::string kGsa2D = Sentence("GPGSA,A,2,17,28,06,,,,,,,,,,2.8,2.1,1.5");
const std::string kRmc = Sentence("GPRMC,030719.000,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A");
const std::string kGga = Sentence("GPGGA,030720.000,3747.0875,S,17518.8938,E,1,08,1.1,59.8,M,23.7,M,,0000");
const std::string kGgaNoFix = Sentence("GPGGA,030720.000,,,,,0,00,,,M,,M,,");

// CR LF follows the last line too; without it that line would wait in the buffer for the next
// step.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

std::string RmcWithKnots(const char* knots)
{
    return Sentence(std::string("GPRMC,030719.000,A,3747.0873,S,17518.8938,E,") + knots + ",181.39,311214,,,A");
}

class ReceiverProcess : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(receiver().Start(1)); }
    CGpsReceiver& receiver() { return *scripted.receiver; }
    // The clock moves first, so the lines count as received at the new time and lie exactly
    // advanceMs after those of the step before. The result is what Process returns.
    bool Step(const std::string& bytes, DWORD advanceMs = 1000)
    {
        session.clock().advance(advanceMs);
        scripted.Feed(bytes);
        return receiver().Process();
    }
    DWORD Flags() { return receiver().GetFlags(); }

    platform::testing::UiSession session;
    ScriptedReceiver scripted;
};

TEST_F(ReceiverProcess, FixComesFromGsaAndPositionFromRmc)
{
    // An RMC before any GSA fix gives only its time.
    EXPECT_FALSE(Step(Lines({kRmc})));
    EXPECT_EQ(receiver().GetRmcTime().hour, 3);
    EXPECT_EQ(Flags() & (CGpsReceiver::kPositionNow | CGpsReceiver::kHasPosition), 0u);

    // Fix type 3 with two satellites is no fix.
    EXPECT_FALSE(Step(Lines({kGsa3DTwoSatellites, kRmc})));
    EXPECT_EQ(Flags() & (CGpsReceiver::kFix2D | CGpsReceiver::kFix3D), 0u);
    EXPECT_EQ(receiver().GetUsedSatellites(), 2);

    EXPECT_TRUE(Step(Lines({kGsa3D, kRmc})));
    // The whole word is compared, so a flag too many fails as well. kMoving belongs here: 0.69
    // knots are about 1.28 km/h.
    EXPECT_EQ(Flags(), CGpsReceiver::kData | CGpsReceiver::kPositionNow | CGpsReceiver::kMoving |
                           CGpsReceiver::kPortOpen | CGpsReceiver::kFix3D | CGpsReceiver::kHasPosition);
    EXPECT_NEAR(receiver().GetLatitude(), NmeaRadians("3747.0873", 'S'), 1e-12);
    EXPECT_NEAR(receiver().GetLongitude(), NmeaRadians("17518.8938", 'E'), 1e-12);
    EXPECT_DOUBLE_EQ(receiver().GetSpeed(), 0.69 * 0.5144444444444445);
    EXPECT_DOUBLE_EQ(receiver().GetCourse(), 181.39);
    EXPECT_DOUBLE_EQ(receiver().GetPdop(), 1.8);
    const CGpsFix& fix = receiver().GetCurrentFix().GetFix();
    EXPECT_EQ(fix.flags & (CGpsFix::kHeld3D | CGpsFix::kManySatellites), CGpsFix::kHeld3D | CGpsFix::kManySatellites);
    EXPECT_DOUBLE_EQ(fix.dop, 1.8);
    // The accuracy follows from the first dilution value of the GSA: 1.8 x 2.9 + 2.4 is 7.62.
    EXPECT_DOUBLE_EQ(receiver().GetAccuracy().GetMean(), 1.8 * 2.9 + 2.4);
    EXPECT_EQ(receiver().GetCondition(), 2) << "no GGA yet: fewer than 4 satellites known";

    // The position flag stays until something takes the fix away.
    EXPECT_TRUE(Step(Lines({kGsa2D})));
    // The step had no RMC. Process still returned true on the position taken before, while the GSA
    // with three satellites turned the fix from 3D to 2D.
    EXPECT_EQ(Flags() & (CGpsReceiver::kFix2D | CGpsReceiver::kFix3D), CGpsReceiver::kFix2D);
}

TEST_F(ReceiverProcess, GgaFillsThePositionButNotTheTick)
{
    Step(Lines({kGsa3D}));
    // The GSA is two seconds old here, so the single seconds below bring it to 3 and then 4. If
    // the GGA renewed the fix time, the fix would still hold at the end.
    EXPECT_FALSE(Step(Lines({kGga}), 2000));
    EXPECT_TRUE(Flags() & CGpsReceiver::kHasPosition);
    EXPECT_FALSE(Flags() & CGpsReceiver::kPositionNow);
    EXPECT_DOUBLE_EQ(receiver().GetAltitude(), 59.8);
    EXPECT_EQ(receiver().GetSatellites(), 8);
    EXPECT_EQ(receiver().GetCondition(), 3);
    // The last fix time stayed at the GSA: 3 s later still held, 4 s not.
    session.clock().advance(1000);
    receiver().Process();
    EXPECT_TRUE(Flags() & CGpsReceiver::kFix3D);
    session.clock().advance(1000);
    receiver().Process();
    EXPECT_FALSE(Flags() & CGpsReceiver::kFix3D);
    Step(Lines({kGsa3D, kGga}));
    ASSERT_TRUE(Flags() & CGpsReceiver::kFix3D);
    // The GSA is one second old, so it is the GGA of quality 0 and not the time-out that ends the
    // fix.
    Step(Lines({kGgaNoFix}));
    EXPECT_EQ(Flags() & (CGpsReceiver::kFix2D | CGpsReceiver::kFix3D), 0u);
}

TEST_F(ReceiverProcess, MovingFromHalfAKilometrePerHour)
{
    // One knot is 1.852 km/h, so 0.27 knots give 0.50004 km/h and 0.26 give 0.48152: the two
    // neighbours of the limit in hundredths of a knot. The GSA goes along so that the RMC has a
    // fix to work with.
    Step(Lines({kGsa3D, RmcWithKnots("0.27")}));
    EXPECT_TRUE(Flags() & CGpsReceiver::kMoving);
    Step(Lines({kGsa3D, RmcWithKnots("0.26")}));
    EXPECT_FALSE(Flags() & CGpsReceiver::kMoving);
}

TEST_F(ReceiverProcess, TimeOutsAtAndJustPastTheirLimits)
{
    Step(Lines({kGsa3D, kRmc}));
    ASSERT_TRUE(Flags() & CGpsReceiver::kFix3D);
    // The clock stands on a whole second, so each step is one whole second.
    struct Expect {
        int secondsSinceLine;
        bool fix;
        bool data;
        bool open;
    };
    // The fix holds up to 3 seconds after the last line, the data flag up to 4 and the port up to
    // 6; each is gone one second later.
    const Expect steps[] = {{3, true, true, true},
                            {4, false, true, true},
                            {5, false, false, true},
                            {6, false, false, true},
                            {7, false, false, false}};
    int elapsed = 0;
    for (const Expect& e : steps) {
        SCOPED_TRACE(e.secondsSinceLine);
        // The rows count from the last line, but the clock moves by the difference: 3 seconds
        // first, then 1 at a time.
        session.clock().advance(static_cast<std::uint64_t>(e.secondsSinceLine - elapsed) * 1000);
        elapsed = e.secondsSinceLine;
        receiver().Process();
        EXPECT_EQ((Flags() & CGpsReceiver::kFix3D) != 0, e.fix);
        EXPECT_EQ((Flags() & CGpsReceiver::kData) != 0, e.data);
        EXPECT_EQ((Flags() & CGpsReceiver::kPortOpen) != 0, e.open);
    }
    EXPECT_EQ(receiver().GetUsedSatellites(), 0);
    EXPECT_EQ(receiver().GetReaderStatus(), kReaderClosed);
    EXPECT_FALSE(receiver().IsStarted());
}

TEST_F(ReceiverProcess, SettingTheClockBackDropsEverything)
{
    Step(Lines({kGsa3D, kRmc}));
    // A single Process call now takes fix, data and port together, without the staggered limits of
    // the test above.
    session.clock().setLocalTime(1999, 12, 31, 23, 0, 0);
    receiver().Process();
    EXPECT_EQ(Flags(), 0u);
    EXPECT_FALSE(receiver().IsStarted());
}

TEST_F(ReceiverProcess, SeveralSatelliteSystemsCombineTheirGsaRun)
{
    const std::string gpsFew = Sentence("GNGSA,A,3,01,11,,,,,,,,,,,1.56,0.91,1.27");
    const std::string glonass = Sentence("GNGSA,A,3,67,83,76,82,68,,,,,,,,1.56,0.91,1.27");
    const std::string rmc = Sentence("GNRMC,171926.00,A,4404.14063,N,12118.85478,W,0.117,,180315,,,A");
    const std::string vtg = Sentence("GNVTG,,T,,M,0.117,N,0.216,K,A");

    // Alone, two GPS satellites would clear the fix; with the GLONASS GSA
    // right after, the epoch has seven.
    EXPECT_TRUE(Step(Lines({gpsFew, glonass, rmc})));
    EXPECT_TRUE(Flags() & CGpsReceiver::kFix3D);
    EXPECT_EQ(receiver().GetUsedSatellites(), 7);
    EXPECT_NEAR(receiver().GetLatitude(), NmeaRadians("4404.14063", 'N'), 1e-12);

    // The run goes on across two processing steps; its last GSA decides,
    // and gives back the position its first one took away.
    EXPECT_FALSE(Step(Lines({rmc, gpsFew})));
    EXPECT_FALSE(Flags() & CGpsReceiver::kFix3D);
    EXPECT_TRUE(Step(Lines({glonass})));
    EXPECT_EQ(receiver().GetUsedSatellites(), 7);
    EXPECT_TRUE(Flags() & CGpsReceiver::kFix3D);

    // Another sentence between ends the run; at most 12 are counted.
    Step(Lines({gpsFew, vtg, glonass}));
    EXPECT_EQ(receiver().GetUsedSatellites(), 5);
    // The run goes on from the step before: 5 + 15 would be 20, and the count stops at 12.
    Step(Lines({glonass, glonass, glonass}));
    EXPECT_EQ(receiver().GetUsedSatellites(), 12);
}

TEST_F(ReceiverProcess, SatellitesInViewFollowOneTalker)
{
    // The three systems differ in their counts, 2, 3 and 1, so the count alone tells whose
    // satellites are shown.
    const std::string glonass = Sentence("GLGSV,1,1,02,66,37,078,27,67,62,349,26");
    const std::string gps = Sentence("GPGSV,1,1,03,01,53,280,36,03,29,301,24,04,55,223,37");
    const std::string galileo = Sentence("GAGSV,1,1,01,05,10,100,20");
    Step(Lines({glonass}));
    EXPECT_EQ(receiver().GetGsv().GetFrontCount(), 2) << "the first talker seen";
    Step(Lines({galileo}));
    EXPECT_EQ(receiver().GetGsv().GetFrontCount(), 2);
    // GP comes first here, so the GL and GA lines after it have the chance to replace it and must
    // not.
    Step(Lines({gps, glonass, galileo}));
    EXPECT_EQ(receiver().GetGsv().GetFrontCount(), 3) << "GP once it comes";
    EXPECT_EQ(receiver().GetGsv().GetSatellite(0)->prn, 1);
}

// The state after the last epoch of a recording, as its sentences say.
struct RecordingCase {
    const char* name;
    int condition;
    DWORD fixFlag;
    int satellitesInView;
};

class ReceiverRecordings : public ReceiverProcess, public ::testing::WithParamInterface<RecordingCase> {};

TEST_P(ReceiverRecordings, LastEpochAsTheRecordingSays)
{
    const RecordingCase& c = GetParam();
    std::string lastRmc;
    bool positionSeen = false;
    for (const std::string& epoch : ReadEpochs(c.name)) {
        // The |= evaluates its right side in every round, as || would not after the first true;
        // each epoch has to be fed.
        positionSeen |= Step(epoch);
        std::istringstream lines(epoch);
        // The comparison skips '$' and the two-letter talker, so GPRMC and GNRMC both match. It
        // throws on a line shorter than 3 characters. getline leaves the CR at the end of the
        // line, behind the fields read below.
        for (std::string line; std::getline(lines, line);)
            if (line.compare(3, 3, "RMC") == 0)
                lastRmc = line;
    }
    EXPECT_EQ(receiver().GetCondition(), c.condition);
    EXPECT_EQ(Flags() & (CGpsReceiver::kFix2D | CGpsReceiver::kFix3D), c.fixFlag);
    EXPECT_EQ(receiver().GetGsv().GetFrontCount(), c.satellitesInView);
    const CGpsReceiverStatistics& s = receiver().GetStatisticsCounters();
    EXPECT_EQ(s.linesValid, s.linesTaken) << "every checksum in the recordings is valid";
    if (!positionSeen)
        return;
    // Fields 3 to 6 of the last RMC: latitude, N/S, longitude, E/W.
    std::vector<std::string> fields;
    // getline also returns the empty text between two commas, so the indexes stay those of the
    // sentence, with 0 for its name. Index 6 is read below, hence the demand for at least 7
    // fields.
    std::istringstream split(lastRmc);
    for (std::string field; std::getline(split, field, ',');)
        fields.push_back(field);
    ASSERT_GE(fields.size(), 7u);
    // 1e-6 radians are about 6 m on the ground, far wider than the 1e-12 of the single-sentence
    // tests.
    EXPECT_NEAR(receiver().GetLatitude(), NmeaRadians(fields[3], fields[4][0]), 1e-6);
    EXPECT_NEAR(receiver().GetLongitude(), NmeaRadians(fields[5], fields[6][0]), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Receivers, ReceiverRecordings,
                         ::testing::Values(RecordingCase{"bu353s4.log", 3, CGpsReceiver::kFix3D, 12},
                                           RecordingCase{"garmin15x.log", 3, CGpsReceiver::kFix3D, 11},
                                           RecordingCase{"neo-m8n.log", 3, CGpsReceiver::kFix3D, 12},
                                           RecordingCase{"blumax-gps009.log", 3, CGpsReceiver::kFix3D, 12},
                                           RecordingCase{"garmin-10x.log", 3, CGpsReceiver::kFix3D, 10}),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in a parameter
                             // name, so "neo-m8n.log" becomes "neo_m8n". Two files whose names
                             // differ just in the ending would collide.
                             std::string name = info.param.name;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

} // namespace
