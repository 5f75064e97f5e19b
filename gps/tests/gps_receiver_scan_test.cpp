// The port scan over scripted ports on the virtual clock: the order, the
// progress text to the letter, the waits, the port found.
#include "gps/gps_receiver.h"
#include "gps/tests/gps_receiver_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

using namespace receiver_test;

namespace {

// The checksums are valid but the sentences report no fix: type 1 and status V. Such lines are
// enough for the scan, which looks for a talking receiver and not for a position.
const std::string kGoodLines =
    Sentence("GPGSA,A,1,,,,,,,,,,,,,,,") + "\r\n" + Sentence("GPRMC,030719.000,V,,,,,,,311214,,,N") + "\r\n";
const std::string kBadLines = "$GPGSA,A,1,,,,,,,,,,,,,,,*00\r\n$GPRMC,030719.000,V,,,,,,,311214,,,N*00\r\n";

class RecordingProgress final : public CGpsScanProgress {
public:
    // Each call brings the whole text so far, so the last entry is the final report and the ones
    // before it show the steps.
    void ShowText(const CString& text) override { shown.emplace_back(text.view()); }
    std::vector<std::u16string> shown;
};

std::vector<int> Twice(std::initializer_list<int> ports)
{
    std::vector<int> tries;
    for (int port : ports) {
        tries.push_back(port);
        tries.push_back(port);
    }
    return tries;
}

class ReceiverScan : public ::testing::Test {
protected:
    DWORD Elapsed() const { return GetTickCount() - start; }

    platform::testing::UiSession session;
    RecordingProgress progress;
    // Read after the session above is built, so the count is already that of the virtual clock.
    DWORD start = GetTickCount();
};

TEST_F(ReceiverScan, NothingFoundTriesEveryPortTwiceInItsOrder)
{
    // The map lists the ports that can be opened. With none, each port fails twice and is "Not
    // found".
    ScriptedReceiver scripted(std::map<int, std::string>{});
    EXPECT_FALSE(scripted.receiver->Scan(progress, 8, 0));
    EXPECT_EQ(scripted.record->opened, Twice({5, 2, 6, 8, 4, 7, 1, 3}));
    EXPECT_EQ(progress.shown.back(), u"Scan for GPS...\r\nPort 5: Not found\r\nPort 2: Not found\r\n"
                                     u"Port 6: Not found\r\nPort 8: Not found\r\nPort 4: Not found\r\n"
                                     u"Port 7: Not found\r\nPort 1: Not found\r\nPort 3: Not found\r\n");
    EXPECT_EQ(Elapsed(), 8u * 300u) << "300 ms before each second try";
    EXPECT_FALSE(scripted.receiver->IsScanning());
    EXPECT_EQ(scripted.receiver->GetFlags() & CGpsReceiver::kPortOpen, 0u);
}

TEST_F(ReceiverScan, ThePreferredPortChangesPlacesWithTheFirst)
{
    struct Case {
        int ports;
        int preferred;
        std::vector<int> order;
    };
    // The first number limits how many entries of the order 5, 2, 6, 8, 4, 7, 1, 3 are tried, not
    // which port numbers. With 3 entries, port 7 is not among them and changes nothing. With 12,
    // the order still ends after its eight. With 2 entries and port 2 preferred, 5, 2 becomes 2,
    // 5.
    const Case cases[] = {{8, 7, Twice({7, 2, 6, 8, 4, 5, 1, 3})},
                          {3, 7, Twice({5, 2, 6})},
                          {12, 0, Twice({5, 2, 6, 8, 4, 7, 1, 3})},
                          {2, 2, Twice({2, 5})}};
    for (const Case& c : cases) {
        ScriptedReceiver scripted(std::map<int, std::string>{});
        scripted.receiver->Scan(nullptr, c.ports, c.preferred);
        EXPECT_EQ(scripted.record->opened, c.order) << c.ports << " ports, preferred " << c.preferred;
    }
}

TEST_F(ReceiverScan, BadChecksumsAreNoSignalAndGoodLinesFindTheReceiver)
{
    // Port 5 has no entry and cannot be opened; port 2 opens but sends wrong sums, which gives the
    // other verdict. Port 8 would do as well, but the scan ends at 6.
    ScriptedReceiver scripted({{2, kBadLines}, {6, kGoodLines}, {8, kGoodLines}});
    scripted.receiver->SetPeriod(100000); // no processing timer inside the scan's own waits
    EXPECT_TRUE(scripted.receiver->Scan(progress, 8, 0));
    EXPECT_EQ(scripted.record->opened, (std::vector<int>{5, 5, 2, 2, 6}));
    EXPECT_EQ(scripted.receiver->GetPort(), 6);
    EXPECT_EQ(progress.shown.back(),
              u"Scan for GPS...\r\nPort 5: Not found\r\nPort 2: No signal\r\nPort 6: GPS found!\r\n");
    // The waiting text has no line end yet and later gives way to the verdict, so it is found in
    // an earlier entry but not in the last.
    EXPECT_NE(std::find(progress.shown.begin(), progress.shown.end(),
                        u"Scan for GPS...\r\nPort 5: Not found\r\nPort 2: Wait for signal"),
              progress.shown.end());
    // Port 5: 300; port 2: two tries of 10 x 500 + 200 with 300 between;
    // port 6: the first 500.
    EXPECT_EQ(Elapsed(), 300u + (5200u + 300u + 5200u) + 500u);
    EXPECT_EQ(scripted.receiver->GetFlags(), 0u) << "the port is closed after the scan";
    EXPECT_FALSE(scripted.receiver->IsScanning());
}

TEST_F(ReceiverScan, EarlierValidLinesDoNotCount)
{
    ScriptedReceiver scripted({{1, kGoodLines}, {5, ""}});
    ASSERT_TRUE(scripted.receiver->Start(1));
    scripted.receiver->Process();
    ASSERT_GT(scripted.receiver->GetStatisticsCounters().linesValid, 0);
    // The counter is already above 0 when the scan begins. A scan that looked at the total and not
    // at the rise would call port 5 found.
    EXPECT_FALSE(scripted.receiver->Scan(progress, 1, 0));
    EXPECT_EQ(progress.shown.back(), u"Scan for GPS...\r\nPort 5: No signal\r\n");
}

TEST(ReceiverWarmStart, CommandForTheRememberedPositionAtUniversalTime)
{
    platform::testing::UiSession session;
    ScriptedReceiver scripted;
    CGpsReceiver& receiver = *scripted.receiver;
    const double latitude = 52.0188 / 57.29577951471995;
    const double longitude = 8.536 / 57.29577951471995;
    receiver.SetLastKnownPosition(latitude, longitude, CTime(2008, 7, 18, 16, 0, 0), CTime(2008, 7, 18, 14, 0, 0));
    EXPECT_EQ(receiver.GetWarmStartState(), 10);

    char command[100];
    // No length can be -1, so the 0 expected below must have been written by the call.
    int length = -1;
    receiver.BuildWarmStartCommand(command, 99, length, CTime(2008, 7, 18, 14, 30, 56));
    EXPECT_EQ(length, 0) << "a buffer below 100 characters";
    receiver.BuildWarmStartCommand(command, 100, length, CTime(2008, 7, 18, 14, 30, 56));
    // 604800 seconds make a week. From 20 April 2003, counted as week 1215, to the given time are
    // 273 weeks and 484256 seconds, so the command carries 484256 and 1488.
    const LONGLONG seconds = (CTime(2008, 7, 18, 14, 30, 56) - CTime(2003, 4, 20, 0, 0, 0)).GetTotalSeconds();
    char expected[100];
    std::snprintf(expected, sizeof expected, "$PSRF104,52.0188,8.5360,0,0,%lld,%lld,12,3",
                  static_cast<long long>(seconds % 604800), static_cast<long long>(seconds / 604800 + 1215));
    std::string text = expected;
    unsigned sum = 0;
    // The sum starts at 1 to leave out the '$', and '*' is not yet in the text. Its two digits are
    // written in lower case.
    for (std::size_t i = 1; i < text.size(); ++i)
        sum ^= static_cast<unsigned char>(text[i]);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02x\r\n", sum);
    EXPECT_EQ(std::string(command, static_cast<std::size_t>(length)), text + tail);
    EXPECT_EQ(seconds / 604800 + 1215, 1488) << "the week the recording's receiver reported";
}

TEST(ReceiverWarmStart, SentOnceOnTheTenthTickWithoutAFixInUniversalTime)
{
    platform::testing::UiSession session;
    session.clock().setLocalTime(2008, 1, 18, 16, 30, 56);
    session.clock().setUtcOffsetMinutes(120); // universal time 14:30:56
    ScriptedReceiver scripted;
    CGpsReceiver& receiver = *scripted.receiver;
    receiver.SetLastKnownPosition(0.5, 0.1, CTime(2008, 1, 1, 0, 0, 0), CTime(2008, 1, 1, 0, 0, 0));
    receiver.SetWarmStartEnabled(true);
    ASSERT_TRUE(receiver.Start(1));
    for (int tick = 0; tick < 9; ++tick)
        receiver.WarmStartTick();
    EXPECT_TRUE(scripted.record->sent.empty());
    receiver.WarmStartTick();
    ASSERT_EQ(scripted.record->sent.size(), 1u);
    char expected[100];
    int length = 0;
    // The expected bytes come from the method itself, whose format the test above checks; here the
    // time and the moment of sending count. With the local 16:30:56 the seconds would differ by
    // 7200.
    receiver.BuildWarmStartCommand(expected, 100, length, CTime(2008, 1, 18, 14, 30, 56));
    EXPECT_EQ(scripted.record->sent[0], std::string(expected, static_cast<std::size_t>(length)))
        << "universal time, and no hour taken off in January";
    EXPECT_EQ(receiver.GetWarmStartState(), 20);
    for (int tick = 0; tick < 20; ++tick)
        receiver.WarmStartTick();
    EXPECT_EQ(scripted.record->sent.size(), 1u);
    // The next start arms it again.
    ASSERT_TRUE(receiver.Start(1));
    EXPECT_EQ(receiver.GetWarmStartState(), 10);
}

TEST(ReceiverTimer, ProcessingRunsOnTheWindowlessTimer)
{
    platform::testing::UiSession session;
    ScriptedReceiver scripted;
    CGpsReceiver& receiver = *scripted.receiver;
    ASSERT_TRUE(receiver.Start(1));
    scripted.Feed(Sentence("GPGSA,A,3,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5") + "\r\n");
    // 999 ms and 1 ms more put the tick at exactly 1000. The test does not call Process, so the
    // fix shows that the timer does.
    platform::testing::run_for(999);
    EXPECT_EQ(receiver.GetStatisticsCounters().processingTicks, 0);
    platform::testing::run_for(1);
    EXPECT_EQ(receiver.GetStatisticsCounters().processingTicks, 1);
    EXPECT_TRUE(receiver.GetFlags() & CGpsReceiver::kFix3D);
    // Left alone, the receiver closes its port on the first tick more than
    // 6 s after the last valid line (taken on tick 1): tick 8.
    platform::testing::run_for(10000);
    EXPECT_EQ(receiver.GetFlags(), 0u);
    // The run reaches 11 seconds, long enough for 11 ticks at one per second. A count of 8 shows
    // that the timer stopped with the port.
    EXPECT_EQ(receiver.GetStatisticsCounters().processingTicks, 8);
}

} // namespace
