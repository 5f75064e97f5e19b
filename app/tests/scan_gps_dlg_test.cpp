// The Scan for GPS dialog: the scan inside its timer over scripted ports on
// the virtual clock, the result it stores or the box it shows, and once
// over a pseudo-terminal on the real clock.
#include "app/port_detection.h"
#include "app/scan_gps_dlg.h"
#include "app/tests/gps_setup_test_support.h"

#include "platform/comm/active_drivers.h"
#include "platform/comm/port_table.h"
#include "platform/kernel/clock.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/user/input.h"
#include "platform/user/windowing_reset.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace gps_setup_test;

namespace {

const std::u16string kNotFound = u"Can't find GPS.\r\nPossibly this GPS receiver is not supported";

// Runs the scan dialog: waits for Finish, checks that neither Enter before
// it nor OK after it closes the dialog, then presses Finish. Returns the progress text at the end.
std::u16string RunScan(const std::function<bool(DialogDriver&)>& waitForFinish)
{
    std::u16string progress;
    DialogScript script;
    script.expect(CScanGpsDlg::IDD, [&](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Scan for GPS");
        EXPECT_FALSE(d.enabled(CScanGpsDlg::kFinishButton));
        EXPECT_EQ(d.text(CScanGpsDlg::kProgressText), u"...");
        d.press_key(VK_RETURN);
        EXPECT_FALSE(d.ended()) << "Enter does nothing while Finish is disabled";
        ASSERT_TRUE(waitForFinish(d)) << "the scan never ended";
        d.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_FALSE(d.ended()) << "the shell's OK does not close the dialog";
        progress = d.text(CScanGpsDlg::kProgressText);
        d.tap(CScanGpsDlg::kFinishButton);
    });
    CScanGpsDlg scan;
    EXPECT_EQ(scan.DoModal(), IDOK);
    return progress;
}

bool FinishOnVirtualClock(DialogDriver& d)
{
    return platform::testing::run_until([&] { return d.enabled(CScanGpsDlg::kFinishButton); });
}

class ScanGpsDlgTest : public GpsSetupTest {
protected:
    ScanGpsDlgTest() : GpsSetupTest({{3, kGoodLines}, {7, kGoodLines}}) {}
};

TEST_F(ScanGpsDlgTest, AFoundReceiverIsStoredWithThePortAndSpeedItAnswered)
{
    // The active drivers name COM7 as a GPS, so it is tried before 5, 2, 6,
    // 8, 4 and found there.
    Store(u"portspeed", 38400);
    Store(u"port_on", 0);
    ASSERT_TRUE(platform::comm::publishActiveDrivers({{2, "/dev/ttyUSB0", "Modem"}, {7, "/dev/ttyUSB1", "USB gps"}}));
    EXPECT_EQ(CScanGpsDlg::PreferredPort(), 7);
    Receiver().SetSerialParams(4800, 8, 1, 0);
    const DWORD start = GetTickCount();
    const std::u16string progress = RunScan(FinishOnVirtualClock);
    EXPECT_GE(GetTickCount() - start, CScanGpsDlg::kScanDelayMs);
    EXPECT_EQ(progress, u"Scan for GPS...\r\nPort 7: GPS found!\r\n");
    EXPECT_EQ(Opened(), (std::vector<int>{7}));
    EXPECT_EQ(StoredInt(u"aport_init"), 1);
    EXPECT_EQ(StoredInt(u"port"), 7);
    EXPECT_EQ(StoredInt(u"portspeed"), 4800) << "the next open uses the speed the receiver answered at";
    EXPECT_EQ(StoredInt(u"port_on"), 1);
}

TEST_F(ScanGpsDlgTest, WithoutAPreferredPortTheScanOrderFindsTheFirstReceiver)
{
    const std::u16string progress = RunScan(FinishOnVirtualClock);
    EXPECT_EQ(progress.substr(0, 36), u"Scan for GPS...\r\nPort 5: Not found\r\n");
    EXPECT_NE(progress.find(u"Port 7: GPS found!\r\n"), std::u16string::npos);
    EXPECT_EQ(StoredInt(u"port"), 7);
}

class ScanGpsDlgNothingTest : public GpsSetupTest {};

TEST_F(ScanGpsDlgNothingTest, NoReceiverShowsTheBoxAndStoresNothing)
{
    Store(u"port", 4);
    session_.message_boxes().expect({kNotFound, u"Error", MB_OK | MB_ICONSTOP, IDOK});
    const std::u16string progress = RunScan(FinishOnVirtualClock);
    EXPECT_NE(progress.find(u"Port 3: Not found\r\n"), std::u16string::npos);
    EXPECT_EQ(session_.message_boxes().pending(), 0u);
    EXPECT_EQ(StoredInt(u"port"), 4);
    EXPECT_EQ(StoredInt(u"aport_init"), std::nullopt);
    EXPECT_EQ(StoredInt(u"port_on"), std::nullopt);
}

// The real serial port code on a pseudo-terminal, on the real clock: the
// active drivers name it, the scan opens it first and hears the receiver.
// The program's data object over the real serial receiver, the GPS
// dialogs' templates and a clean windowing, on the real clock.
class SerialScanSession {
public:
    SerialScanSession() : previous_(platform::framework::install_resources(GpsDialogTemplates()))
    {
        platform::user::reset_windowing();
        GetAppData()->m_gpsReceiver = std::make_unique<CGpsReceiver>();
    }
    ~SerialScanSession()
    {
        GetAppData()->m_gpsReceiver->Close();
        GetAppData()->m_gpsReceiver.reset();
        platform::framework::install_resources(previous_);
        platform::user::reset_windowing();
        platform::comm::clearPortDevices();
    }

private:
    platform::testing::MemoryRegistry registry_;
    platform::testing::Watchdog watchdog_{30, "the scan on a pseudo-terminal"};
    platform::testing::MessageBoxScript boxes_;
    std::shared_ptr<const platform::framework::ResourceTable> previous_;
};

// The real serial port code on a pseudo-terminal: the active drivers name
// it, the scan opens it first and hears the receiver.
TEST(ScanGpsDlgSerial, FindsAReceiverOnAPseudoTerminal)
{
    constexpr int kPort = 5;
    platform::testing::PseudoTerminal far;
    ASSERT_TRUE(far.isOpen());
    SerialScanSession session;
    for (int port = 1; port <= 9; ++port)
        platform::comm::setPortDevice(port, port == kPort ? far.slavePath() : "");
    ASSERT_TRUE(platform::comm::publishActiveDrivers({{kPort, far.slavePath(), "Serial GPS"}}));

    std::atomic<bool> sending{true};
    std::thread receiver([&] {
        while (sending) {
            far.send(kGoodLines);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const auto waitForFinish = [](DialogDriver& d) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!d.enabled(CScanGpsDlg::kFinishButton)) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            platform::testing::pump_framework_messages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    };
    const std::u16string progress = RunScan(waitForFinish);
    sending = false;
    receiver.join();

    EXPECT_EQ(progress, u"Scan for GPS...\r\nPort 5: GPS found!\r\n");
    int port = 0;
    EXPECT_TRUE(CRegSettings().QueryInt(u"port", port));
    EXPECT_EQ(port, kPort);
}

} // namespace
