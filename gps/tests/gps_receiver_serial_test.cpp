// The receiver on real serial I/O: pseudo-terminal pairs stand for the
// receiver's port, on the real clock.
#include "gps/gps_receiver.h"
#include "gps/tests/gps_receiver_test_support.h"

#include "platform/comm/port_table.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel_object.h"
#include "platform/testing/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <thread>

using namespace receiver_test;
using platform::testing::PseudoTerminal;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kPort = 7;
const std::string kProbe = Sentence("GPTXT,01,01,02,probe") + "\r\n";

class ReceiverSerial : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(far.isOpen());
        platform::comm::setPortDevice(kPort, far.slavePath());
    }
    void TearDown() override
    {
        receiver.Close();
        platform::comm::clearPortDevices();
    }

    // Polls the receiver until `done` holds; false after ten seconds, far
    // more than a loaded machine needs.
    template <class Done>
    bool ProcessUntil(Done done)
    {
        const auto giveUp = SteadyClock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (SteadyClock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            receiver.Process();
        }
        return true;
    }
    // Starts, waits until the reader waits on the port (so it has cleared
    // what came before it), sees one line through, and starts counting
    // afresh: nothing else was sent, so nothing else can arrive late.
    void StartAndWaitForReader()
    {
        ASSERT_TRUE(receiver.Start(kPort));
        ASSERT_TRUE(platform::testing::waitForPortWaiters(1)) << "the reader never waits on the port";
        ASSERT_TRUE(far.send(kProbe));
        ASSERT_TRUE(ProcessUntil([&] { return receiver.GetStatisticsCounters().linesValid == 1; }))
            << "the reader passes nothing on";
        receiver.ClearStatistics();
    }

    PseudoTerminal far;
    CGpsReceiver receiver;
};

class ReceiverSerialRecording : public ReceiverSerial, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReceiverSerialRecording, FixAndPositionAsTheRecordingSays)
{
    StartAndWaitForReader();
    std::string lastRmc;
    std::uint64_t lines = 0;
    for (const std::string& epoch : ReadEpochs(GetParam())) {
        ASSERT_TRUE(far.send(epoch));
        std::istringstream split(epoch);
        for (std::string line; std::getline(split, line); ++lines)
            if (line.compare(3, 3, "RMC") == 0)
                lastRmc = line;
        // (A CR LF split between two takes counts one empty line more.)
        ASSERT_TRUE(ProcessUntil([&] { return receiver.GetStatisticsCounters().linesValid >= lines; }));
    }
    EXPECT_EQ(receiver.GetStatisticsCounters().linesValid, lines);
    EXPECT_EQ(receiver.GetCondition(), 3);
    EXPECT_TRUE(receiver.GetFlags() & CGpsReceiver::kFix3D);
    std::vector<std::string> fields;
    std::istringstream split(lastRmc);
    for (std::string field; std::getline(split, field, ',');)
        fields.push_back(field);
    ASSERT_GE(fields.size(), 7u);
    EXPECT_NEAR(receiver.GetLatitude(), NmeaRadians(fields[3], fields[4][0]), 1e-6);
    EXPECT_NEAR(receiver.GetLongitude(), NmeaRadians(fields[5], fields[6][0]), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Receivers, ReceiverSerialRecording, ::testing::Values("bu353s4.log", "neo-m8n.log"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

TEST_F(ReceiverSerial, CloseWakesJoinsAndClosesQuickly)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Every other round closes before the reader has had a chance to run.
        if (round % 2 == 0)
            StartAndWaitForReader();
        else
            ASSERT_TRUE(receiver.Start(kPort));
        // A close that left the reader to its read time-out would take about
        // 2 s; one that wakes it, a few milliseconds.
        const auto start = SteadyClock::now();
        receiver.Close();
        EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(1000));
        EXPECT_EQ(receiver.GetReaderStatus(), kReaderClosed);
        // The port is free again: it was closed, not left to a live reader.
        HANDLE port = CreateFile(u"COM7:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
        CloseHandle(port);
    }
}

TEST_F(ReceiverSerial, AHangUpEndsTheReaderAfterAFailedRead)
{
    StartAndWaitForReader();
    EXPECT_EQ(receiver.GetReaderStatus(), kReaderRunning);
    far.hangUp();
    const auto giveUp = SteadyClock::now() + std::chrono::seconds(10);
    while (receiver.GetReaderStatus() == kReaderRunning && SteadyClock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(receiver.GetReaderStatus(), kReaderReadFailed);
    receiver.Close();
    EXPECT_EQ(receiver.GetReaderStatus(), kReaderClosed);
}

TEST_F(ReceiverSerial, AMissingDeviceFailsTheStart)
{
    platform::comm::setPortDevice(kPort, "/nonexistent/tty");
    EXPECT_FALSE(receiver.Start(kPort));
    EXPECT_EQ(receiver.GetFlags(), 0u);
    EXPECT_FALSE(receiver.IsStarted());
    EXPECT_EQ(receiver.GetReaderStatus(), kReaderClosed);
}

TEST_F(ReceiverSerial, ASecondStartReopens)
{
    StartAndWaitForReader();
    StartAndWaitForReader();
    EXPECT_TRUE(receiver.GetFlags() & CGpsReceiver::kPortOpen);
    far.send(kProbe);
    EXPECT_TRUE(ProcessUntil([&] { return receiver.GetStatisticsCounters().linesValid == 1; }));
}

TEST_F(ReceiverSerial, TheWarmStartGoesOutOnThePort)
{
    receiver.SetLastKnownPosition(0.9, 0.15, CTime(2008, 7, 18, 16, 0, 0), CTime(2008, 7, 18, 14, 0, 0));
    receiver.SetWarmStartEnabled(true);
    StartAndWaitForReader();
    for (int tick = 0; tick < 10; ++tick)
        receiver.WarmStartTick();
    std::string sent;
    while (sent.size() < 100 && (sent.size() < 2 || sent.substr(sent.size() - 2) != "\r\n")) {
        std::string byte = far.receive(1);
        if (byte.empty())
            break;
        sent += byte;
    }
    EXPECT_EQ(sent.rfind("$PSRF104,51.5662,8.5944,0,0,", 0), 0u) << sent;
    EXPECT_EQ(sent.substr(sent.size() - 2), "\r\n");
}

TEST_F(ReceiverSerial, AScanFindsTheReceiverOnARealPort)
{
    platform::comm::setPortDevice(5, "/nonexistent/tty");
    platform::comm::setPortDevice(2, far.slavePath());
    std::atomic<bool> stop{false};
    std::thread device([&] {
        while (!stop) {
            far.send(kProbe);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const auto start = SteadyClock::now();
    const bool found = receiver.Scan(nullptr, 2, 0);
    stop = true;
    device.join();
    EXPECT_TRUE(found);
    EXPECT_EQ(receiver.GetPort(), 2);
    EXPECT_EQ(receiver.GetFlags(), 0u);
    // It stops listening at the first line: waiting out the port's ten
    // half-second rounds would take at least 5.3 s of sleeps, hearing the
    // receiver in the first rounds about 1 s.
    EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(5));
}

} // namespace
