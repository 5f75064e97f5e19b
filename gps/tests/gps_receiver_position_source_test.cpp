/*
 * Runs a position object on top of a receiver whose serial ports are scripted. The test first asks
 * for a port that has no script, then starts on port 2, where three sentences wait. Process has to
 * come before Update: it turns the sentences into the receiver's current fix, the same object the
 * position holds and reads. Stopping the position also closes the receiver, which leaves its flags
 * at 0.
 */
#include "gps/gps_position.h"
#include "gps/gps_receiver.h"

#include "gps/gps_angles.h"

#include "gps_receiver_test_support.h"

#include "platform/testing/virtual_clock.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::testing::VirtualClock;
using receiver_test::ScriptedReceiver;
using receiver_test::Sentence;

TEST(GpsReceiverPositionSource, PositionFollowsTheSerialReceiver)
{
    VirtualClock clock;
    const std::string epoch = Sentence("GPGSA,A,3,07,08,10,16,20,,,,,,,,2.0,1.2,1.6") + "\r\n" +
                              Sentence("GPGSV,1,1,02,07,10,333,39,08,12,279,00") + "\r\n" +
                              Sentence("GPRMC,094737.00,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,,,A") + "\r\n";
    const ScriptedReceiver scripted({{2, epoch}}); // port 2 only, the epoch ready at once
    CGpsReceiver& receiver = *scripted.receiver;
    CGpsPosition position(receiver);

    EXPECT_FALSE(position.IsRunning());
    EXPECT_EQ(position.GetFixHolder(), &receiver.GetCurrentFix());
    EXPECT_FALSE(position.StartOnPort(3, 9600));
    int baudRate = 0;
    int dataBits = 0;
    int stopBits = 0;
    int parity = -1;
    // The refused start still left its 9600 baud in the receiver.
    receiver.GetSerialParams(baudRate, dataBits, stopBits, parity);
    EXPECT_EQ(std::vector<int>({baudRate, dataBits, stopBits, parity}), std::vector<int>({9600, 8, 1, 0}));

    ASSERT_TRUE(position.StartOnPort(2, 4800));
    EXPECT_TRUE(position.IsRunning());
    receiver.Process();
    position.Update();
    EXPECT_EQ(position.GetState(), CGpsPosition::kFix3D);
    EXPECT_EQ(position.GetFlags() & 0x129u, 0x129u);
    // 5251.0093 is 52 degrees and 51.0093 minutes: 52 + 51.0093 / 60 = 52.850155.
    EXPECT_NEAR(position.GetLatitude() * kGpsDegreesPerRadian, 52.850155, 1e-6);
    EXPECT_NEAR(position.GetSpeed(), 5.6 * 1852.0 / 3600.0, 1e-12);
    EXPECT_NEAR(position.GetCourse(), 230.5 * kGpsRadiansPerDegree, 1e-12);
    EXPECT_EQ(position.GetAccuracy(), 2.0 * 2.9 + 2.4);
    EXPECT_EQ(position.GetSatellites(nullptr), 2);
    // Satellite 08 reports a signal of 00 and does not count.
    EXPECT_EQ(position.GetSatellitesWithSignal(), 1);
    EXPECT_EQ(position.GetFixTime(), CTime(2018, 8, 20, 9, 47, 37));

    position.Stop();
    EXPECT_FALSE(position.IsRunning());
    EXPECT_EQ(receiver.GetFlags(), 0u);
}

} // namespace
