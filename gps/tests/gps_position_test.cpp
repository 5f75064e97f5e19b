/*
 * Checks CGpsPosition with its two sources: a receiver double whose readings the tests set, and
 * track files written into a temporary device root. A test sets readings or opens a track, calls
 * Update, and then reads the results through the getters. While a track is open, an Update plays
 * one line of it in place of the receiver, and Stop hands control back to the receiver. The
 * fixture's virtual clock supplies the current time, and its message box script fails a test on an
 * unexpected box, so both must exist before the position does.
 */
#include "gps/gps_position.h"

#include "gps/ellipsoid.h"
#include "gps/gps_angles.h"

#include "gps_test_time.h"
#include "nmea_test_lines.h"

#include "platform/testing/message_box_script.h"
#include "platform/testing/temp_device_root.h"
#include "platform/testing/virtual_clock.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::testing::MessageBoxScript;
using platform::testing::TempDeviceRoot;
using platform::testing::VirtualClock;

// A receiver whose readings the test sets, recording what it is asked.
class TestReceiver final : public IGpsPositionSource {
public:
    DWORD GetFlags() const override { return flags; }
    double GetLatitude() const override { return latitude; }
    double GetLongitude() const override { return longitude; }
    double GetAltitude() const override { return altitude; }
    double GetSpeed() const override { return speed; }
    double GetCourse() const override { return courseDegrees; }
    double GetPdop() const override { return pdop; }
    const CGpsTime& GetRmcTime() const override { return rmcTime; }
    bool HasRmcTime() const override { return rmcTimeKnown; }
    const CNmeaGSV& GetGsv() const override { return gsv; }
    CGpsFixHolder* GetCurrentFix() override { return &currentFix; }
    CString GetLastLine() const override { return lastLine; }
    // The GPS time is two hours behind the local time and the two coordinates differ, so a caller
    // that swapped a pair of output arguments would be noticed.
    bool GetLastKnownPosition(double& lat, double& lon, CTime& localTime, CTime& gpsTime) const override
    {
        lat = 0.25;
        lon = -0.5;
        localTime = CTime(2006, 5, 5, 14, 30, 7);
        gpsTime = CTime(2006, 5, 5, 12, 30, 7);
        return true;
    }
    // Derived from flags, so a test that assigns flags also opens or closes the port, without
    // going through Start or Close.
    bool IsPortOpen() const override { return (flags & kPortOpen) != 0; }
    bool Start(int port) override
    {
        // Recorded before the outcome is known, so a refused attempt counts as well.
        startedPorts.push_back(port);
        if (!portOpens)
            return false;
        flags |= kPortOpen;
        return true;
    }
    void Close() override
    {
        ++closes;
        // Clears the fix and position bits along with the open port, so nothing of the earlier
        // readings' state outlives a close.
        flags = 0;
    }
    void SetSerialParams(int baudRate, int dataBits, int stopBits, int parity) override
    {
        // Stored in argument order; 9600 baud with 8 data bits, 1 stop bit and parity 0 reads back
        // as {9600, 8, 1, 0}.
        serialParams = {baudRate, dataBits, stopBits, parity};
    }

    DWORD flags = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    double speed = 0.0;
    double courseDegrees = 0.0;
    double pdop = 0.0;
    // The quarter second tells the two time getters apart: GetFixTime gives whole seconds (7),
    // GetFixSeconds keeps 7.25.
    CGpsTime rmcTime = MakeGpsTime(6, 5, 5, 14, 30, 7.25);
    bool rmcTimeKnown = true;
    CNmeaGSV gsv;
    CGpsFixHolder currentFix;
    CString lastLine = u"$GPRMC,last";

    // Set to false to make Start fail; the flags then stay as they were.
    bool portOpens = true;
    std::vector<int> startedPorts;
    // Lets a test tell the stopping of a track, which must leave the receiver alone, from the
    // stopping of the receiver.
    int closes = 0;
    std::vector<int> serialParams;
};

// Five numbers and twelve groups: group n has SNR 40 + n, elevation n / 10,
// azimuth n / 5.
std::string TrackLine(const std::string& numbers, int groups = 12)
{
    // The numbers are latitude and longitude in degrees, altitude, speed, and course in radians.
    // With fewer than twelve groups the line counts as badly formatted, which tests use on
    // purpose.
    std::string line = numbers;
    // Group 2, for example, becomes "*42,0.200000,0.400000": the star opens a group and commas
    // part its values.
    for (int n = 1; n <= groups; ++n)
        line += "*" + std::to_string(40 + n) + "," + std::to_string(n / 10.0) + "," + std::to_string(n / 5.0);
    return line + "\n";
}

// The position is declared after the clock and the receiver because it takes its first fix time
// when constructed and is given the receiver's address. Members are destroyed in reverse order, so
// it also goes before them.
class GpsPositionTest : public ::testing::Test {
protected:
    // Writes the track into the device root and opens it.
    void OpenTrack(const std::string& content, const char* name = "move2.txt")
    {
        root.write_file(std::string("My Documents/") + name, content);
        // The track is named by its device path with backslashes, while the root takes the same
        // file with forward slashes. It must be written first, since a missing file brings up a
        // message box and leaves emulation off.
        position.OpenEmulation((u"My Documents\\" + nmea_test::Wide(name)).c_str());
        // A failed ASSERT in a helper returns from the helper alone; the calling test would run on
        // and read from the receiver.
        ASSERT_TRUE(position.IsRunning());
    }

    VirtualClock clock;
    TempDeviceRoot root;
    MessageBoxScript boxes; // a box the test does not expect fails it
    TestReceiver receiver;
    CGpsPosition position{&receiver};
};

TEST_F(GpsPositionTest, StartsNotConnectedAtTheTimeOfConstruction)
{
    EXPECT_EQ(position.GetState(), CGpsPosition::kNotConnected);
    EXPECT_EQ(position.GetFlags(), 0u);
    EXPECT_EQ(position.GetFixTime(), CTime(2000, 1, 1, 12, 0, 0));
    // A null array is allowed here: the call then serves to ask for the count.
    EXPECT_EQ(position.GetSatellites(nullptr), 0);
    EXPECT_FALSE(position.HasReference());
    EXPECT_EQ(position.GetEmulationDop(), 0.0);
    EXPECT_EQ(position.GetAccuracy(), 0.0);
}

TEST_F(GpsPositionTest, StateFollowsTheReceiverFlags)
{
    // The receiver's bits pass through unchanged, and 0x100 is added when a fix bit is set: 0x19
    // (2D bit 0x10) becomes 0x119 and 0x29 (3D bit 0x20) becomes 0x129, while 0x9 stays 0x9.
    struct Case {
        DWORD receiverFlags;
        int state;
        DWORD flags;
    } const cases[] = {
        {0x0, CGpsPosition::kNotConnected, 0x0}, {0x8, CGpsPosition::kNotConnected, 0x8},
        {0x9, CGpsPosition::kNoFix, 0x9},        {0x19, CGpsPosition::kFix2D, 0x119},
        {0x29, CGpsPosition::kFix3D, 0x129},     {0x31, CGpsPosition::kFix3D, 0x131}, // 3D wins
        {0x30, CGpsPosition::kFix3D, 0x130}, // a fix without the data flag still counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receiverFlags);
        // The same position serves the whole table, so an Update has to rebuild state and flags;
        // bits left over from the previous row would show up in the comparison.
        receiver.flags = c.receiverFlags;
        position.Update();
        EXPECT_EQ(position.GetState(), c.state);
        EXPECT_EQ(position.GetFlags(), c.flags);
    }
}

TEST_F(GpsPositionTest, ReceiverUpdateTakesPositionAndKeepsCourseAtLowSpeed)
{
    // This is the 3D value 0x29 plus 0x40, the bit that says the receiver has a position.
    receiver.flags = 0x69;
    receiver.latitude = 0.9;
    receiver.longitude = -0.1;
    receiver.altitude = 12.5;
    receiver.pdop = 2.0;
    // 0.3 is the lowest speed at which the course is still taken over; below it a receiver's
    // course is mostly noise.
    receiver.speed = 0.3;
    receiver.courseDegrees = 90.0;
    position.Update();
    EXPECT_EQ(position.GetLatitude(), 0.9);
    EXPECT_EQ(position.GetLongitude(), -0.1);
    EXPECT_EQ(position.GetAltitude(), 12.5);
    // The receiver reports its course in degrees, the position holds it in radians.
    EXPECT_EQ(position.GetCourse(), 90.0 * kGpsRadiansPerDegree);
    // Accuracy is a linear function of the PDOP: 2.0 * 2.9 + 2.4 = 8.2.
    EXPECT_EQ(position.GetAccuracy(), 2.0 * 2.9 + 2.4);
    EXPECT_EQ(position.GetFixTime(), CTime(2006, 5, 5, 14, 30, 7));
    EXPECT_EQ(position.GetFixSeconds(), 7.25);

    // Just under the limit, speed and latitude still follow the receiver, but the course stays at
    // 90 degrees although the receiver now says 180.
    receiver.speed = 0.29;
    receiver.courseDegrees = 180.0;
    receiver.latitude = 0.8;
    position.Update();
    EXPECT_EQ(position.GetSpeed(), 0.29);
    EXPECT_EQ(position.GetLatitude(), 0.8);
    EXPECT_EQ(position.GetCourse(), 90.0 * kGpsRadiansPerDegree);

    // The formula would give 0.99 * 2.9 + 2.4 = 5.271, but a PDOP this low is not taken as a real
    // value and the accuracy becomes 0.
    receiver.pdop = 0.99;
    position.Update();
    EXPECT_EQ(position.GetAccuracy(), 0.0);
}

TEST_F(GpsPositionTest, ReceiverSatellitesAreConvertedToRadians)
{
    // One group of three sentences with 4 + 4 + 2 = 10 satellites. Six of them carry an SNR (27,
    // 21, 23, 22, 21, 16); the other four leave the field empty, which reads as 0 and counts as no
    // signal.
    const char* const group[] = {
        "$GPGSV,3,1,10,16,74,173,27,23,42,310,21,31,40,066,23,32,39,218,22*7F",
        "$GPGSV,3,2,10,20,38,248,21,13,16,310,,06,15,156,,29,15,048,16*7E",
        "$GPGSV,3,3,10,03,08,171,,14,06,129,*7D",
    };
    for (const char* line : group)
        ASSERT_TRUE(receiver.gsv.Parse(nmea_test::Wide(line).c_str()));
    // The flags are still 0 here, so satellites are taken over without a fix or an open port.
    position.Update();

    CGpsSatellite satellites[CGpsPosition::kMaxSatellites];
    ASSERT_EQ(position.GetSatellites(satellites), 10);
    EXPECT_EQ(position.GetSatellitesWithSignal(), 6);
    EXPECT_EQ(satellites[0].prn, 16);
    EXPECT_EQ(satellites[0].snr, 27);
    EXPECT_EQ(satellites[0].elevation, 74 * kGpsRadiansPerDegree);
    EXPECT_EQ(satellites[0].azimuth, 173 * kGpsRadiansPerDegree);
    EXPECT_EQ(satellites[9].prn, 14);
    EXPECT_EQ(satellites[9].snr, 0);
}

TEST_F(GpsPositionTest, SpeedAverageTakesOnlySpeedsAbovePointOne)
{
    // The limit itself is left out: 0.1 and 0.05 are skipped and (0.3 + 0.5) / 2 = 0.4. Averaging
    // the four would give 0.2375.
    for (double speed : {0.1, 0.3, 0.05, 0.5}) {
        receiver.speed = speed;
        position.Update();
    }
    EXPECT_DOUBLE_EQ(position.GetAverageSpeed(), 0.4);
}

TEST_F(GpsPositionTest, StartStopAndRunningOnTheReceiver)
{
    receiver.portOpens = false;
    EXPECT_FALSE(position.Start());
    EXPECT_FALSE(position.IsRunning());
    receiver.portOpens = true;
    EXPECT_TRUE(position.Start());
    // The test calls no Update after Start, so the running state must not wait for one.
    EXPECT_TRUE(position.IsRunning());
    EXPECT_TRUE(position.Start()); // open already: not started again
    EXPECT_TRUE(position.StartOnPort(4, 9600));
    // -1 is the port passed on by a Start without a port. The two entries are the refused attempt
    // and the successful one; the later calls found the port open and returned true without
    // touching the port or the serial settings.
    EXPECT_EQ(receiver.startedPorts, (std::vector<int>{-1, -1}));
    EXPECT_TRUE(receiver.serialParams.empty());

    position.Stop();
    EXPECT_EQ(receiver.closes, 1);
    EXPECT_FALSE(position.IsRunning());
    // After the stop the same call does reach the receiver, with port 4 and the given baud rate;
    // the remaining serial settings are filled in by the position.
    EXPECT_TRUE(position.StartOnPort(4, 9600));
    EXPECT_EQ(receiver.startedPorts.back(), 4);
    EXPECT_EQ(receiver.serialParams, (std::vector<int>{9600, 8, 1, 0}));
}

TEST_F(GpsPositionTest, ForwardsToTheReceiver)
{
    // Compares addresses: callers must get the receiver's own holder, not a copy that would go
    // stale.
    EXPECT_EQ(position.GetFixHolder(), &receiver.currentFix);
    EXPECT_EQ(position.GetLastLine(), CString(u"$GPRMC,last"));
    double latitude = 0.0;
    double longitude = 0.0;
    CTime local;
    CTime gps;
    EXPECT_TRUE(position.GetLastKnownPosition(latitude, longitude, local, gps));
    EXPECT_EQ(latitude, 0.25);
    EXPECT_EQ(gps, CTime(2006, 5, 5, 12, 30, 7));
}

TEST_F(GpsPositionTest, PositionTexts)
{
    // The fraction of a degree becomes minutes with four decimals: 52.85 gives 0.85 * 60 =
    // 51.0000, and 5.3136167 gives 18.8170. The sign goes into the letter alone. Zero counts as
    // north for a latitude but as west for a longitude.
    struct Case {
        double latitudeDegrees;
        double longitudeDegrees;
        const char16_t* latitude;
        const char16_t* longitude;
    } const cases[] = {
        {52.85, 5.3136167, u"N 52 51.0000'", u"E 5 18.8170'"},
        {-33.5, -151.25, u"S 33 30.0000'", u"W 151 15.0000'"},
        {0.0, 0.0, u"N 0 0.0000'", u"W 0 0.0000'"},
        {1e300, 1e300, u"N 2147483647 ", u"E 2147483647 "}, // cut at 40 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitudeDegrees);
        receiver.latitude = c.latitudeDegrees * kGpsRadiansPerDegree;
        receiver.longitude = c.longitudeDegrees * kGpsRadiansPerDegree;
        position.Update();
        const CString latitude = position.GetLatitudeText();
        const CString longitude = position.GetLongitudeText();
        if (c.latitudeDegrees < 1e10) {
            EXPECT_EQ(latitude, CString(c.latitude));
            EXPECT_EQ(longitude, CString(c.longitude));
        } else {
            // For 1e300 the degrees stop at 2147483647, the largest 32-bit int, and the minutes
            // are too long to print whole. The length is the letter and a space plus the 40 kept
            // characters; only the first 13, up to the space after the degrees, are predictable
            // enough to compare.
            EXPECT_EQ(latitude.GetLength(), 2 + 40);
            EXPECT_EQ(latitude.Left(13), CString(c.latitude));
            EXPECT_EQ(longitude.Left(13), CString(c.longitude));
        }
    }
}

TEST_F(GpsPositionTest, ReferenceNeedsAnEllipsoidAndAFix)
{
    CGpsPoint reference(0.9, 0.1, 0.0);
    receiver.flags = 0x29;
    receiver.latitude = 0.9001;
    receiver.longitude = 0.1;
    receiver.speed = 1.0;
    // Without an ellipsoid the reference is stored and reported, but distance and azimuth stay 0
    // even with a 3D fix.
    position.SetReference(reference);
    position.Update();
    EXPECT_TRUE(position.HasReference());
    EXPECT_EQ(position.GetReferenceDistance(), 0.0);
    EXPECT_EQ(position.GetReferenceAzimuth(), 0.0);

    const CEllipsoid wgs84(CEllipsoid::kWgs84);
    // A second position on the same receiver, so the ellipsoid is what differs from the first one.
    CGpsPosition withEllipsoid(&receiver, &wgs84);
    withEllipsoid.Update();
    EXPECT_EQ(withEllipsoid.GetReferenceDistance(), 0.0); // no reference yet
    withEllipsoid.SetReference(reference);
    receiver.flags = 0x09; // no fix
    withEllipsoid.Update();
    EXPECT_EQ(withEllipsoid.GetReferenceDistance(), 0.0);

    receiver.flags = 0x19;
    receiver.speed = 0.29; // too slow for a direction
    withEllipsoid.Update();
    const CGeoVector here{0.9001, 0.1, 0.0};
    const CGeoVector there{0.9, 0.1, 0.0};
    EXPECT_EQ(withEllipsoid.GetReferenceDistance(), wgs84.SurfaceDistance(here, there));
    // A plausibility check beside the exact one: 0.0001 radian of latitude times an earth radius
    // of about 6380 km is roughly 638 m.
    EXPECT_NEAR(withEllipsoid.GetReferenceDistance(), 638.0, 1.0);
    EXPECT_EQ(withEllipsoid.GetReferenceAzimuth(), 0.0);
    // The distance needed just a fix; the azimuth also needs the speed limit that governs the
    // course. The reference has the same longitude and a smaller latitude, so it lies at pi.
    receiver.speed = 0.3;
    withEllipsoid.Update();
    EXPECT_NEAR(withEllipsoid.GetReferenceAzimuth(), kGpsPi, 1e-9); // due south
}

struct TrackCase {
    const char* name;
    std::string content;
    double latitudeDegrees; // after one update
    double altitude;
    int satellitesWithSignal;
    // Expects the "Bad format" box. The numbers at the head of such a line are used all the same.
    bool badFormat;
};

TEST_F(GpsPositionTest, TrackLineCases)
{
    const TrackCase cases[] = {
        {"good line", TrackLine("52.5,5.25,-4.0,2.5,4.0"), 52.5, -4.0, 12, false},
        {"too few groups", TrackLine("52.5,5.25,-4.0,2.5,4.0", 5), 52.5, -4.0, 5, true},
        {"non-numeric altitude keeps it and what follows", TrackLine("52.5,5.25,high,2.5,4.0"), 52.5, 7.0, 12, false},
        {"no groups at all", "52.5,5.25,-4.0,2.5,4.0" + std::string(12 * 4, ' ') + "\n", 52.5, -4.0, 0, true},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // These readings are what a damaged line falls back on: with altitude "high" the 7.0 set
        // here has to survive, while the latitude before it is already 52.5.
        receiver.latitude = 0.0;
        receiver.altitude = 7.0;
        receiver.speed = 0.0;
        position.Update(); // start from the receiver's values
        OpenTrack(c.content);
        if (c.badFormat)
            boxes.expect({.text = u"Bad format"});
        // Moves the clock away from times stored earlier, so a fix time equal to the current time
        // proves that the line just played set it.
        clock.advance(60'000);
        position.Update();
        EXPECT_EQ(position.GetLatitude(), c.latitudeDegrees * kGpsRadiansPerDegree);
        EXPECT_EQ(position.GetAltitude(), c.altitude);
        EXPECT_EQ(position.GetSatellitesWithSignal(), c.satellitesWithSignal);
        EXPECT_EQ(position.GetState(), CGpsPosition::kFix3D);
        EXPECT_EQ(position.GetFlags() & CGpsPosition::kEmulated, CGpsPosition::kEmulated);
        EXPECT_EQ(position.GetEmulationDop(), 1.2);
        // A cut line leaves the fix time where the receiver put it.
        EXPECT_EQ(position.GetFixTime() == CTime::GetCurrentTime(), !c.badFormat);
        EXPECT_EQ(boxes.pending(), 0u);
        // Without this the next case's first Update would play the old track again instead of
        // taking the receiver's values.
        position.Stop();
    }
}

TEST_F(GpsPositionTest, TrackOffersTwoSatellitesAndAPointFix)
{
    OpenTrack(TrackLine("10.0,20.0,30.0,2.5,1.5"));
    position.Update();
    CGpsSatellite satellites[CGpsPosition::kMaxSatellites];
    // The line holds twelve groups with a signal, yet two satellites are handed out; the count
    // with signal still covers the twelve.
    ASSERT_EQ(position.GetSatellites(satellites), 2);
    EXPECT_EQ(position.GetSatellitesWithSignal(), 12);
    EXPECT_EQ(satellites[1].prn, 2);
    EXPECT_EQ(satellites[1].snr, 42);
    // Track angles are already in radians and pass through unconverted, unlike the receiver's
    // whole degrees.
    EXPECT_EQ(satellites[1].elevation, 0.2);
    EXPECT_EQ(satellites[1].azimuth, 0.4);
    EXPECT_EQ(position.GetSpeed(), 2.5);
    EXPECT_EQ(position.GetCourse(), 1.5);
    EXPECT_EQ(position.GetFixSeconds(), 0.0);

    CGpsFixHolder* fix = position.GetFixHolder();
    ASSERT_NE(fix, nullptr);
    // During a track the position offers a holder of its own, filled from the line, so the
    // receiver's fix is left alone.
    ASSERT_NE(fix, &receiver.currentFix);
    EXPECT_EQ(fix->GetFix().latitude, 10.0 * kGpsRadiansPerDegree);
    EXPECT_EQ(fix->GetFix().altitude, 30.0);
    EXPECT_EQ(fix->GetFix().flags, CGpsFix::kFromPoint);
}

TEST_F(GpsPositionTest, TrackCourseIsFoldedAndDamagedSpeedOrCourseKeepTheirValues)
{
    // The rows build on each other. A course is brought into one turn: -1.5 becomes about 4.783
    // and 7.0 about 0.717. The overflowing, negative and nan values in between are refused, so
    // those rows still show 3.5 and 4.783 from the second row.
    const struct {
        const char* numbers;
        double speed, course;
    } lines[] = {
        {"10.0,20.0,30.0,2.5,1.5", 2.5, 1.5},
        {"10.0,20.0,30.0,3.5,-1.5", 3.5, 2 * kGpsPi - 1.5},
        {"10.0,20.0,30.0,1e999,1e999", 3.5, 2 * kGpsPi - 1.5},
        {"10.0,20.0,30.0,-2.0,nan", 3.5, 2 * kGpsPi - 1.5},
        {"10.0,20.0,30.0,4.5,7.0", 4.5, 7.0 - 2 * kGpsPi},
    };
    std::string track;
    for (const auto& line : lines)
        track += TrackLine(line.numbers);
    OpenTrack(track);
    for (const auto& line : lines) {
        SCOPED_TRACE(line.numbers);
        position.Update();
        EXPECT_EQ(position.GetSpeed(), line.speed);
        EXPECT_NEAR(position.GetCourse(), line.course, 1e-12);
    }
}

TEST_F(GpsPositionTest, FixPositionAndTimeOnlyWhereTheSourceGaveThem)
{
    // A place needs a fix bit together with 0x40; a time needs both of these and a known RMC time.
    // So 0x29 gives neither, although its RMC time is known, and 0x49 fails for want of a fix.
    struct Case {
        const char* name;
        DWORD receiverFlags;
        bool rmcTimeKnown;
        bool position, time;
    } const cases[] = {
        {"3D with position and RMC time", 0x69, true, true, true},
        {"2D with position and RMC time", 0x59, true, true, true},
        {"3D before any position", 0x29, true, false, false},
        {"3D with position from GGA, no RMC yet", 0x69, false, true, false},
        {"position but no fix", 0x49, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiver.flags = c.receiverFlags;
        receiver.rmcTimeKnown = c.rmcTimeKnown;
        position.Update();
        EXPECT_EQ(position.HasFixPosition(), c.position);
        EXPECT_EQ(position.HasFixTime(), c.time);
    }

    // A track gives its place with its first line and its time once the
    // line was whole.
    receiver.flags = 0;
    // Drops the place and time of the last case, so what is seen below comes from the track.
    position.Update();
    // The first line has five groups and is cut, the second is whole.
    OpenTrack(TrackLine("10.0,20.0,30.0,2.5,1.5", 5) + TrackLine("10.0,20.0,30.0,2.5,1.5"));
    boxes.expect({.text = u"Bad format"});
    position.Update();
    EXPECT_TRUE(position.HasFixPosition());
    EXPECT_FALSE(position.HasFixTime());
    position.Update();
    EXPECT_TRUE(position.HasFixTime());
}

TEST_F(GpsPositionTest, TrackWrapsToItsStartAndAnEmptyTrackChangesNothing)
{
    OpenTrack(TrackLine("1.0,0,0,0.5,0") + TrackLine("2.0,0,0,0.5,0"));
    std::vector<double> latitudes;
    for (int i = 0; i < 3; ++i) {
        // The third Update finds the end of the two lines and goes back to the first within the
        // same call, so no tick passes without a position.
        position.Update();
        latitudes.push_back(position.GetLatitude() * kGpsDegreesPerRadian);
    }
    EXPECT_NEAR(latitudes[0], 1.0, 1e-12);
    EXPECT_NEAR(latitudes[1], 2.0, 1e-12);
    EXPECT_NEAR(latitudes[2], 1.0, 1e-12);

    const CTime fixTime = position.GetFixTime();
    // Opened over the running track without a Stop. An empty file still counts as running
    // emulation, but there is no line to play: latitude and fix time stay put although the clock
    // moves on five seconds.
    OpenTrack("", "empty.txt");
    clock.advance(5000);
    position.Update();
    EXPECT_NEAR(position.GetLatitude() * kGpsDegreesPerRadian, 1.0, 1e-12);
    EXPECT_EQ(position.GetFixTime(), fixTime);
    EXPECT_EQ(position.GetEmulationDop(), 1.2);
}

// Stands in for the screen's modal box, inside which the main frame's tick
// goes on updating the position.
class TickingMessageBox final : public platform::user::MessageBoxPresenter {
public:
    // Installs itself and remembers the presenter before it. It keeps a reference to the position,
    // so it must be destroyed first; as a local of the test it is, since the position belongs to
    // the fixture.
    explicit TickingMessageBox(CGpsPosition& position)
        : m_position(position), m_previous(platform::user::setMessageBoxPresenter(this))
    {}
    ~TickingMessageBox() override { platform::user::setMessageBoxPresenter(m_previous); }

    int present(const platform::user::MessageBoxRequest& box) override
    {
        texts.push_back(box.text);
        // Runs while the Update that raised the box has not returned yet. If the box were marked
        // as told only after it closes, these nested calls would meet the next cut line and raise
        // another one.
        for (int tick = 0; tick < 3; ++tick)
            m_position.Update();
        return IDOK;
    }

    std::vector<std::u16string> texts;

private:
    CGpsPosition& m_position;
    platform::user::MessageBoxPresenter* m_previous;
};

TEST_F(GpsPositionTest, BadFormatIsToldOncePerOpenedTrack)
{
    // Eleven groups, one short of a whole line.
    const std::string cut = TrackLine("1,2,3,4,5", 11);
    TickingMessageBox box(position);
    OpenTrack(cut + cut);
    // With the three nested ones this makes eight Updates, each on a cut line, and still one box.
    for (int i = 0; i < 5; ++i)
        position.Update();
    EXPECT_EQ(box.texts, std::vector<std::u16string>{u"Bad format"});

    // Opening a track makes the message due again, even for the same content.
    OpenTrack(cut);
    position.Update();
    position.Update();
    EXPECT_EQ(box.texts, (std::vector<std::u16string>{u"Bad format", u"Bad format"}));
}

TEST_F(GpsPositionTest, OpeningASecondTrackClosesTheFirst)
{
    OpenTrack(TrackLine("1,0,0,0,0") + TrackLine("2,0,0,0,0"), "a.txt");
    position.Update();
    OpenTrack(TrackLine("5,0,0,0,0") + TrackLine("6,0,0,0,0"), "b.txt");
    position.Update();
    // 5 is the first line of the second track; a 2 would mean the first one was still being read.
    EXPECT_NEAR(position.GetLatitude() * kGpsDegreesPerRadian, 5.0, 1e-12);
    position.Stop(); // one close returns to the receiver
    EXPECT_FALSE(position.IsRunning());
    // Stopping a track must not close the receiver's port.
    EXPECT_EQ(receiver.closes, 0);
}

TEST_F(GpsPositionTest, FailedOpenLeavesEmulationOff)
{
    OpenTrack(TrackLine("1,0,0,0,0"));
    boxes.expect({.text = u"Can not open emulation data"});
    // A track is playing at this moment. The failed open ends it as well, rather than leaving the
    // old one running behind the message.
    position.OpenEmulation(u"My Documents\\missing.txt");
    EXPECT_EQ(boxes.pending(), 0u);
    EXPECT_FALSE(position.IsRunning());
    EXPECT_EQ(position.GetEmulationDop(), 0.0);
    EXPECT_EQ(position.GetFixHolder(), &receiver.currentFix);

    receiver.flags = 0x9;
    receiver.latitude = 0.5;
    // Shows that Update reads the receiver again. The latitude is copied even without a fix or the
    // 0x40 bit; callers have to ask HasFixPosition whether it counts.
    position.Update();
    EXPECT_EQ(position.GetLatitude(), 0.5);
    EXPECT_EQ(position.GetState(), CGpsPosition::kNoFix);
    receiver.flags |= 0x10;
    EXPECT_TRUE(position.IsRunning());
}

std::vector<std::string> ShippedTrackLines()
{
    // A file that can't be opened gives an empty list, which the caller's check of the line count
    // catches.
    std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/data/track/move-bundg_zeus_9.txt");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

TEST_F(GpsPositionTest, ShippedTrackPlaysThrough)
{
    const std::vector<std::string> lines = ShippedTrackLines();
    ASSERT_EQ(lines.size(), 146u);
    std::string content;
    for (const std::string& line : lines)
        content += line + "\n";
    OpenTrack(content);

    // Twice round, so the wrap to the start is played too.
    for (std::size_t i = 0; i < 2 * lines.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& line = lines[i % lines.size()];
        double latitude = 0.0;
        double longitude = 0.0;
        double altitude = 0.0;
        // The expected numbers are parsed here from the text itself, independently of the code
        // that plays the track.
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf", &latitude, &longitude, &altitude), 3);
        // A new second before each Update, so a line that failed to set the fix time would be
        // found out.
        clock.advance(1000);
        position.Update();
        ASSERT_EQ(position.GetState(), CGpsPosition::kFix3D);
        EXPECT_EQ(position.GetLatitude(), latitude * kGpsRadiansPerDegree);
        EXPECT_EQ(position.GetLongitude(), longitude * kGpsRadiansPerDegree);
        EXPECT_EQ(position.GetAltitude(), altitude);
        EXPECT_GE(position.GetSpeed(), 2.2);
        EXPECT_LE(position.GetSpeed(), 3.5);
        // A line may have a group without signal and still be whole, as the empty list of boxes at
        // the end confirms.
        EXPECT_GE(position.GetSatellitesWithSignal(), 11);
        EXPECT_EQ(position.GetFixTime(), CTime::GetCurrentTime());
    }
    EXPECT_NEAR(position.GetAverageSpeed(), 2.9, 0.6);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
