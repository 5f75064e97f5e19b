// A fix from receivers that send less, or other, than RMC, GGA and GSA of a
// plain GPS unit: no GSA, RMC alone, GGA alone with RTK qualities, an empty
// GGA quality, demo mode, two GSAs an epoch with the tick between a CR and
// its LF, and a GSA fix before any position. Recordings doctored from real
// logs, replayed epoch by epoch on the virtual clock.
#include "gps/gps_position.h"
#include "gps/gps_receiver.h"
#include "gps/tests/gps_receiver_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace receiver_test;

namespace {

constexpr DWORD kNoFix = 0;
constexpr DWORD k2D = CGpsReceiver::kFix2D;
constexpr DWORD k3D = CGpsReceiver::kFix3D;

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream split(line.substr(0, line.find('*')));
    for (std::string field; std::getline(split, field, ',');)
        fields.push_back(field);
    return fields;
}

// What an epoch's RMC or GGA says of the place and the time.
struct EpochSays {
    bool hasPlace = false;
    double latitude = 0.0, longitude = 0.0; // radians
    bool hasRmcTime = false;
    int hour = 0, minute = 0;
    double seconds = 0.0;
};

EpochSays ReadEpoch(const std::string& epoch)
{
    EpochSays says;
    std::istringstream lines(epoch);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = Fields(line);
        const bool rmc = line.compare(3, 3, "RMC") == 0 && f.size() > 9;
        const bool gga = line.compare(3, 3, "GGA") == 0 && f.size() > 6;
        if (!rmc && !gga)
            continue;
        const std::size_t at = rmc ? 3 : 2;
        if (!f[at].empty() && !f[at + 2].empty()) {
            says.hasPlace = true;
            says.latitude = NmeaRadians(f[at], f[at + 1][0]);
            says.longitude = NmeaRadians(f[at + 2], f[at + 3][0]);
        }
        if (rmc && !f[3].empty()) {
            says.hasRmcTime = true;
            says.hour = std::stoi(f[1].substr(0, 2));
            says.minute = std::stoi(f[1].substr(2, 2));
            says.seconds = std::stod(f[1].substr(4));
        }
    }
    return says;
}

// The receiver after one epoch.
struct EpochState {
    DWORD fix;     // kFix2D, kFix3D or neither
    bool position; // the epoch's place is the receiver's
    int used;      // satellites used
};

struct FixSourceCase {
    const char* name;
    std::vector<EpochState> epochs;
    bool rmcTime; // the RMC time follows the epochs
    int satellitesInGga;
};

class ReceiverReplay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(receiver().Start(1)); }
    CGpsReceiver& receiver() { return *scripted.receiver; }
    void Step(const std::string& bytes, DWORD advanceMs)
    {
        session.clock().advance(advanceMs);
        scripted.Feed(bytes);
        receiver().Process();
    }
    void ExpectEpoch(const std::string& epoch, const EpochState& e, bool rmcTime)
    {
        const DWORD flags = receiver().GetFlags();
        EXPECT_EQ(flags & (k2D | k3D), e.fix);
        EXPECT_EQ(receiver().GetUsedSatellites(), e.used);
        const EpochSays says = ReadEpoch(epoch);
        EXPECT_EQ((flags & CGpsReceiver::kHasPosition) != 0, e.position);
        if (e.position) {
            ASSERT_TRUE(says.hasPlace);
            EXPECT_NEAR(receiver().GetLatitude(), says.latitude, 1e-9);
            EXPECT_NEAR(receiver().GetLongitude(), says.longitude, 1e-9);
        }
        EXPECT_EQ(receiver().HasRmcTime(), rmcTime);
        if (rmcTime && says.hasRmcTime) {
            const CGpsTime& time = receiver().GetRmcTime();
            EXPECT_EQ(time.hour, says.hour);
            EXPECT_EQ(time.minute, says.minute);
            EXPECT_DOUBLE_EQ(time.seconds, says.seconds);
        }
    }

    platform::testing::UiSession session;
    ScriptedReceiver scripted;
};

class ReceiverFixSources : public ReceiverReplay, public ::testing::WithParamInterface<FixSourceCase> {};

TEST_P(ReceiverFixSources, EpochByEpoch)
{
    const FixSourceCase& c = GetParam();
    const std::vector<std::string> epochs = ReadEpochs(c.name);
    ASSERT_EQ(epochs.size(), c.epochs.size());
    for (std::size_t i = 0; i < epochs.size(); ++i) {
        SCOPED_TRACE("epoch " + std::to_string(i + 1));
        Step(epochs[i], 1000);
        ExpectEpoch(epochs[i], c.epochs[i], c.rmcTime);
    }
    EXPECT_EQ(receiver().GetSatellites(), c.satellitesInGga);
    const CGpsReceiverStatistics& s = receiver().GetStatisticsCounters();
    EXPECT_EQ(s.linesValid, s.linesTaken) << "every checksum of the fixtures is valid";
}

// Just opened, the receiver waits the whole fix time-out (3 s) for GSAs
// before RMC and GGA tell the fix, so that a receiver that sends GSAs is
// judged by them from its first epoch.
INSTANTIATE_TEST_SUITE_P(Receivers, ReceiverFixSources,
                         ::testing::Values(
                             // RMC and GGA, no GSA: the GGA's height makes it 3D; its satellites
                             // are the ones used. Until then the GGA gives the place, as always.
                             FixSourceCase{"bu353s4-no-gsa.log",
                                           {{kNoFix, true, 0},
                                            {kNoFix, true, 0},
                                            {kNoFix, true, 0},
                                            {k3D, true, 8},
                                            {k3D, true, 8},
                                            {k3D, true, 8},
                                            {k3D, true, 8},
                                            {k3D, true, 8}},
                                           true,
                                           8},
                             // RMC alone: a valid RMC is a 2D fix.
                             FixSourceCase{"garmin15x-rmc-only.log",
                                           {{kNoFix, false, 0},
                                            {kNoFix, false, 0},
                                            {kNoFix, false, 0},
                                            {k2D, true, 0},
                                            {k2D, true, 0},
                                            {k2D, true, 0},
                                            {k2D, true, 0}},
                                           true,
                                           0},
                             // An empty GGA quality neither gives nor takes the GSAs' fix; its
                             // place is taken (in the first epoch before the RMC has one).
                             FixSourceCase{"neo-m8n-gga-empty-quality.log",
                                           {{k3D, true, 12},
                                            {k3D, true, 12},
                                            {k3D, true, 12},
                                            {k3D, true, 12},
                                            {k3D, true, 12},
                                            {k3D, true, 12},
                                            {k3D, true, 12}},
                                           true,
                                           12},
                             // GGA alone with RTK fixed, RTK float and dead reckoning: the place
                             // follows every epoch; without RMC there is no date.
                             FixSourceCase{"neo-m8n-gga-rtk.log",
                                           {{kNoFix, true, 0},
                                            {kNoFix, true, 0},
                                            {kNoFix, true, 0},
                                            {k3D, true, 12},
                                            {k3D, true, 12},
                                            {k3D, true, 12}},
                                           false,
                                           12},
                             // Demo mode: GGA quality 8 holds the epoch without a fix whatever its
                             // GSA says (so the fix time-out clears the satellites used), and an
                             // RMC with status V gives no place.
                             FixSourceCase{"bu353s4-demo.log",
                                           {{kNoFix, false, 0},
                                            {kNoFix, false, 0},
                                            {kNoFix, false, 0},
                                            {kNoFix, false, 0},
                                            {kNoFix, false, 0},
                                            {kNoFix, false, 0}},
                                           true,
                                           0}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

TEST_F(ReceiverReplay, TwoGsasOfAnEpochStayOneRunWhenTheTickFallsBetweenCrAndLf)
{
    // Each epoch's GPS GSA (9 satellites) and GLONASS GSA (2) in two
    // processing steps, the first ending on the CR of the GPS GSA: the next
    // step begins with the LF alone, an empty line ("Error").
    const std::vector<std::string> epochs = ReadEpochs("neo-m8n-two-gsa.log");
    ASSERT_EQ(epochs.size(), 5u);
    for (std::size_t i = 0; i < epochs.size(); ++i) {
        SCOPED_TRACE("epoch " + std::to_string(i + 1));
        const std::string& epoch = epochs[i];
        const std::size_t cr = epoch.find('\r', epoch.find("GSA"));
        ASSERT_NE(cr, std::string::npos);
        Step(epoch.substr(0, cr + 1), 500);
        Step(epoch.substr(cr + 1), 500);
        ExpectEpoch(epoch, {k3D, true, 11}, true);
    }
    const CGpsReceiverStatistics& s = receiver().GetStatisticsCounters();
    EXPECT_EQ(s.linesTaken - s.linesValid, 5u) << "one empty line an epoch";
}

TEST_F(ReceiverReplay, AGsaFixBeforeAnyPositionIsNoPlaceForTheObserver)
{
    // Start-up: GGA quality 0 and RMC V without a place, but a GSA that
    // claims 3D; the place and the date come with the fifth epoch.
    CGpsPosition position(receiver());
    const std::vector<std::string> epochs = ReadEpochs("blumax-gps009-gsa-first.log");
    ASSERT_EQ(epochs.size(), 7u);
    const struct {
        int state;
        bool place, time;
    } expected[] = {{CGpsPosition::kFix3D, false, false}, {CGpsPosition::kFix3D, false, false},
                    {CGpsPosition::kNoFix, false, false}, {CGpsPosition::kNoFix, false, false},
                    {CGpsPosition::kFix3D, true, true},   {CGpsPosition::kFix3D, true, true},
                    {CGpsPosition::kFix3D, true, true}};
    for (std::size_t i = 0; i < epochs.size(); ++i) {
        SCOPED_TRACE("epoch " + std::to_string(i + 1));
        Step(epochs[i], 1000);
        position.Update();
        EXPECT_EQ(position.GetState(), expected[i].state);
        EXPECT_EQ(position.HasFixPosition(), expected[i].place);
        EXPECT_EQ(position.HasFixTime(), expected[i].time);
    }
    const EpochSays says = ReadEpoch(epochs.back());
    EXPECT_NEAR(position.GetLatitude(), says.latitude, 1e-9);
    EXPECT_NEAR(position.GetLongitude(), says.longitude, 1e-9);
    EXPECT_EQ(position.GetFixTime(), CTime(2008, 7, 18, 14, 30, 55));
}

} // namespace
