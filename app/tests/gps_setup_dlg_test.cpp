// The GPS Setup dialog and the first-run wizard, driven as a user drives
// them, against a receiver over scripted ports on the virtual clock.
#include "app/gps_first_run_dialogs.h"
#include "app/gps_setup_dlg.h"
#include "app/gps_wizard_dlg.h"
#include "app/scan_gps_dlg.h"
#include "app/tests/gps_setup_test_support.h"

#include "platform/kernel/registry.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace gps_setup_test;

namespace {

// Each port from 1 to 9 answers with the same good lines, so a test may choose any combo entry and
// the outcome depends only on the dialog's logic.
std::map<int, std::string> AllPorts()
{
    std::map<int, std::string> ports;
    for (int port = 1; port <= 9; ++port)
        ports[port] = kGoodLines;
    return ports;
}

class GpsSetupDlgTest : public GpsSetupTest {
protected:
    GpsSetupDlgTest() : GpsSetupTest(AllPorts()) {}

    // The Bluetooth browser switch under AutoConnect entry n, or none.
    static std::optional<int> BtBrowser(int n)
    {
        std::u16string path = u"SOFTWARE\\Widcomm\\BtConfig\\AutoConnect\\000";
        // One digit is appended, so entry 1 becomes "0001"; this holds for n from 0 to 9 only.
        path += static_cast<char16_t>(u'0' + n);
        int value = 0;
        // A missing value gives nullopt, which keeps "never written" apart from a stored 0.
        if (!CRegSettings(HKEY_LOCAL_MACHINE, path.c_str()).QueryInt(u"BtBrowserEnabled", value))
            return std::nullopt;
        return value;
    }
};

// Opens the dialog over stored values and cancels. It must show them and pass them to the
// receiver, but neither open a port nor write a setting.
TEST_F(GpsSetupDlgTest, OpensWithTheStoredValuesAndTheStatus)
{
    Store(u"port", 3);
    Store(u"portspeed", 9600);
    CRegSettings().SetDouble(u"spd_stop1", 2.5);
    CString unit;
    // The expected text and unit come from the same units object the program uses, so the check
    // does not depend on how a speed is formatted.
    const CString stopSpeed = GetAppData()->GetUnits()->FormatSpeed(2.5, unit);

    DialogScript script;
    script.expect(CGpsSetupDlg::IDD, [&](DialogDriver& d) {
        auto& dialog = static_cast<CGpsSetupDlg&>(d.dialog());
        EXPECT_EQ(d.caption(), u"GPS Setup");
        ASSERT_EQ(dialog.m_portCombo.GetCount(), 9);
        CString text;
        dialog.m_portCombo.GetLBText(0, text);
        EXPECT_EQ(text, u"COM1");
        dialog.m_portCombo.GetLBText(8, text);
        EXPECT_EQ(text, u"COM9");
        // Entries count from 0 and ports from 1: port 3 is entry 2.
        EXPECT_EQ(dialog.m_portCombo.GetCurSel(), 2);
        std::u16string rates;
        for (int i = 0; i < dialog.m_speedCombo.GetCount(); ++i) {
            dialog.m_speedCombo.GetLBText(i, text);
            rates += std::u16string(text.view()) + u" ";
        }
        EXPECT_EQ(rates, u"1200 2400 4800 9600 19200 24400 33600 38400 57600 ");
        // 9600 is the fourth rate of the list, entry 3.
        EXPECT_EQ(dialog.m_speedCombo.GetCurSel(), 3);
        EXPECT_EQ(d.text(CGpsSetupDlg::kStopSpeedEdit), stopSpeed.view());
        EXPECT_EQ(d.text(CGpsSetupDlg::kStopSpeedUnit), unit.view());
        EXPECT_TRUE(d.checked(CGpsSetupDlg::kSuppressBtBrowserCheck)) << "no browser switch counts as off";
        EXPECT_EQ(dialog.m_log.GetLimitText(), 10000u);
        EXPECT_EQ(d.text(CGpsSetupDlg::kLogEdit), u"Not connected (0 sats)\r\n");
        EXPECT_EQ(Receiver().GetPort(), 3) << "the stored values reach the receiver";
        d.press_cancel();
    });
    CGpsSetupDlg setup;
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(StoredInt(u"aport_init"), std::nullopt) << "Cancel saves nothing";
}

// OK should reopen the port for one of three reasons: the port or speed differs from the stored
// one, the GPS was never set up, or a test has used the receiver meanwhile. Each row of the table
// isolates one reason or shows that none applies.
TEST_F(GpsSetupDlgTest, OkRestartsTheReceiverOnlyWhenItsPortChanged)
{
    struct Case {
        const char* what;
        int portSetUp;
        int choosePort;  // combo index, -1: untouched
        int chooseSpeed; // combo index, -1: untouched
        bool test;
        bool restarts;
    };
    const Case cases[] = {
        {"nothing changed", 1, -1, -1, false, false}, {"the same entries chosen again", 1, 1, 2, false, false},
        {"another port", 1, 4, -1, false, true},      {"another speed", 1, -1, 3, false, true},
        {"never set up", 0, -1, -1, false, true},     {"tested", 1, -1, -1, true, true},
    };
    for (const Case& c : cases) {
        // Each round saves its own settings and may leave the port open, so all of them are put
        // back and the receiver closed before the next.
        Store(u"aport_init", c.portSetUp);
        Store(u"port", 2);
        Store(u"portspeed", 4800);
        Store(u"port_on", 0);
        Receiver().Close();
        // The record of openings keeps growing over the rounds, so only differences between its
        // sizes can be checked.
        const std::size_t openedBefore = Opened().size();
        std::size_t openedInDialog = 0;
        DialogScript script;
        script.expect(CGpsSetupDlg::IDD, [&](DialogDriver& d) {
            if (c.choosePort >= 0)
                d.choose(CGpsSetupDlg::kPortCombo, c.choosePort);
            if (c.chooseSpeed >= 0)
                d.choose(CGpsSetupDlg::kSpeedCombo, c.chooseSpeed);
            // The first tap starts the test and the second stops it, which makes one opening and
            // leaves the port closed before OK.
            if (c.test) {
                d.tap(CGpsSetupDlg::kTestButton);
                d.tap(CGpsSetupDlg::kTestButton);
            }
            // Taken just before OK, this splits the openings made by the test button from the one
            // made by OK.
            openedInDialog = Opened().size();
            d.press_ok();
        });
        CGpsSetupDlg setup;
        EXPECT_EQ(setup.DoModal(), IDOK) << c.what;
        // Entry 4 stands for port 5; an untouched combo keeps the stored port 2.
        const int port = c.choosePort >= 0 ? c.choosePort + 1 : 2;
        const int speed = c.chooseSpeed >= 0 ? CGpsSetupDlg::kBaudRates[static_cast<std::size_t>(c.chooseSpeed)] : 4800;
        EXPECT_EQ(Opened().size() - openedInDialog, c.restarts ? 1u : 0u) << c.what;
        if (c.restarts) {
            EXPECT_EQ(Opened().back(), port) << c.what;
            EXPECT_NE(Receiver().GetFlags() & CGpsReceiver::kPortOpen, 0u) << c.what;
        }
        EXPECT_EQ(openedInDialog - openedBefore, c.test ? 1u : 0u) << c.what;
        EXPECT_EQ(StoredInt(u"aport_init"), 1) << c.what;
        EXPECT_EQ(StoredInt(u"port"), port) << c.what;
        EXPECT_EQ(StoredInt(u"portspeed"), speed) << c.what;
        // port_on was set to 0 above, so a 1 here can only come from the restart; without one, OK
        // must not switch the GPS on.
        EXPECT_EQ(StoredInt(u"port_on"), c.restarts ? 1 : 0) << c.what;
    }
}

// Stored values the combos cannot show exactly must survive OK: 4000 is in no entry, and port 0 is
// shown as the first one.
TEST_F(GpsSetupDlgTest, OkKeepsAStoredSpeedOutsideTheTableAndSavesPortZeroAsCom1)
{
    Store(u"aport_init", 1);
    Store(u"port", 0);
    Store(u"portspeed", 4000);
    DialogScript script;
    script.expect(CGpsSetupDlg::IDD, [&](DialogDriver& d) {
        auto& dialog = static_cast<CGpsSetupDlg&>(d.dialog());
        // No entry is selected, so on OK the speed has to come from the stored 4000 instead of the
        // combo.
        EXPECT_EQ(dialog.m_speedCombo.GetCurSel(), CB_ERR);
        EXPECT_EQ(dialog.m_portCombo.GetCurSel(), 0);
        d.set_text(CGpsSetupDlg::kStopSpeedEdit, u"5");
        d.press_ok();
    });
    CGpsSetupDlg setup;
    EXPECT_EQ(setup.DoModal(), IDOK);
    EXPECT_EQ(StoredInt(u"port"), 1);
    EXPECT_EQ(StoredInt(u"portspeed"), 4000);
    double expected = 0.0;
    // The typed 5 is in the displayed unit, so the expected value goes through the same parser
    // before it is compared with the stored one.
    ASSERT_TRUE(GetAppData()->GetUnits()->ParseSpeed(u"5", expected));
    double stored = 0.0;
    CRegSettings().GetDouble(u"spd_stop1", stored, 0.0);
    EXPECT_DOUBLE_EQ(stored, expected);
}

// The test must use what the combos show at that moment, not what is stored: port 2 is stored, but
// entries 5 and 4 open port 6 at 19200.
TEST_F(GpsSetupDlgTest, TheTestShowsTheRawLinesUntilStopped)
{
    Store(u"aport_init", 1);
    Store(u"port", 2);
    DialogScript script;
    script.expect(CGpsSetupDlg::IDD, [&](DialogDriver& d) {
        d.choose(CGpsSetupDlg::kPortCombo, 5);
        d.choose(CGpsSetupDlg::kSpeedCombo, 4);
        d.tap(CGpsSetupDlg::kTestButton);
        EXPECT_EQ(d.text(CGpsSetupDlg::kTestButton), u"Stop");
        EXPECT_FALSE(d.enabled(CGpsSetupDlg::kScanButton));
        EXPECT_TRUE(d.enabled(CGpsSetupDlg::kTestButton));
        ASSERT_FALSE(Opened().empty());
        EXPECT_EQ(Opened().back(), 6);
        int baud = 0, bits = 0, stop = 0, parity = -1;
        Receiver().GetSerialParams(baud, bits, stop, parity);
        EXPECT_EQ(baud, 19200);
        // Lets three seconds pass on the virtual clock so that the receiver's lines arrive and the
        // box is refreshed.
        platform::testing::run_for(3000);
        const std::u16string monitor = d.text(CGpsSetupDlg::kLogEdit);
        EXPECT_NE(monitor.find(u"$GPRMC,030719.000"), std::u16string::npos)
            << std::string(monitor.begin(), monitor.end());
        EXPECT_EQ(monitor.find(u"sats"), std::u16string::npos) << "the status no longer shows";

        // A full box is emptied rather than left refusing the lines.
        auto& dialog = static_cast<CGpsSetupDlg&>(d.dialog());
        // Clears any selection first, so the text is added to the log and does not replace a part
        // of it. Its 10001 characters are one more than the limit of 10000.
        dialog.m_log.SetSel(-1, -1);
        dialog.m_log.ReplaceSel(std::u16string(10001, u'x').c_str());
        EXPECT_EQ(d.text(CGpsSetupDlg::kLogEdit), u"");

        d.tap(CGpsSetupDlg::kTestButton);
        EXPECT_EQ(d.text(CGpsSetupDlg::kTestButton), u"Test");
        EXPECT_TRUE(d.enabled(CGpsSetupDlg::kScanButton));
        // Stopping closes the port as well, not just the display of lines.
        EXPECT_EQ(Receiver().GetFlags() & CGpsReceiver::kPortOpen, 0u);
        d.press_cancel();
    });
    CGpsSetupDlg setup;
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
}

// Leaves a test running on port 7 and cancels. Only the stored port_on differs between the two
// rounds, and it decides whether port 2 is opened again or the receiver stays closed.
TEST_F(GpsSetupDlgTest, CancelAfterATestPutsTheReceiverBackAsItWas)
{
    for (int portOn : {1, 0}) {
        Store(u"aport_init", 1);
        Store(u"port", 2);
        Store(u"port_on", portOn);
        std::size_t openedInDialog = 0;
        DialogScript script;
        script.expect(CGpsSetupDlg::IDD, [&](DialogDriver& d) {
            d.choose(CGpsSetupDlg::kPortCombo, 6);
            d.tap(CGpsSetupDlg::kTestButton); // left running
            openedInDialog = Opened().size();
            d.press_cancel();
        });
        CGpsSetupDlg setup;
        EXPECT_EQ(setup.DoModal(), IDCANCEL);
        // The dialog object returns to the stored port too, although the combo had been moved to
        // port 7.
        EXPECT_EQ(setup.m_port, 2);
        if (portOn) {
            // Exactly one opening after the test's own: Cancel restarts the receiver once.
            EXPECT_EQ(Opened().size(), openedInDialog + 1);
            EXPECT_EQ(Opened().back(), 2) << "restarted on the port it had";
            EXPECT_NE(Receiver().GetFlags() & CGpsReceiver::kPortOpen, 0u);
        } else {
            EXPECT_EQ(Opened().size(), openedInDialog);
            EXPECT_EQ(Receiver().GetFlags() & CGpsReceiver::kPortOpen, 0u) << "the GPS stays off";
        }
        EXPECT_EQ(StoredInt(u"port"), 2);
    }
}

// The check box works in reverse: checked means browser value 0. A single entry holding 1 is
// enough to show it unchecked, but a tap writes all nine entries, including those that did not
// exist before.
TEST_F(GpsSetupDlgTest, TheBluetoothSwitchWritesAllNineEntries)
{
    CRegSettings(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Widcomm\\BtConfig\\AutoConnect\\0001").SetInt(u"BtBrowserEnabled", 1);
    DialogScript script;
    script.expect(CGpsSetupDlg::IDD, [&](DialogDriver& d) {
        EXPECT_FALSE(d.checked(CGpsSetupDlg::kSuppressBtBrowserCheck));
        d.tap(CGpsSetupDlg::kSuppressBtBrowserCheck);
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(BtBrowser(n), 0) << n;
        EXPECT_FALSE(CGpsSetupDlg::IsBtBrowserEnabled());
        // The second tap writes 1 everywhere, so the entries do not go back to what they held
        // before the first.
        d.tap(CGpsSetupDlg::kSuppressBtBrowserCheck);
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(BtBrowser(n), 1) << n;
        d.press_cancel();
    });
    CGpsSetupDlg setup;
    setup.DoModal();
}

// The scan dialog opens from inside the tap on the first dialog, so both callbacks are queued
// before DoModal. The stored port 2 and speed 9600 differ from the find, port 7 at 4800, which
// shows where the result came from.
TEST_F(GpsSetupDlgTest, ScanClosesTheDialogWithWhatTheScanFound)
{
    Store(u"aport_init", 0);
    Store(u"port", 2);
    Store(u"portspeed", 9600);
    // The leading 7 is the port the scan is expected to begin with.
    CRegSettings(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tarq\\Quolin2").SetString(u"Driver", u"7,1,0,0,0");
    DialogScript script;
    // No OK is pressed here: the set-up dialog has to close by itself with IDOK once the scan is
    // finished.
    script.expect(CGpsSetupDlg::IDD, [](DialogDriver& d) { d.tap(CGpsSetupDlg::kScanButton); });
    script.expect(CScanGpsDlg::IDD, [](DialogDriver& d) {
        // The scan takes time on the virtual clock, and the Finish button becomes enabled only
        // when it is over.
        EXPECT_TRUE(platform::testing::run_until([&] { return d.enabled(CScanGpsDlg::kFinishButton); }));
        d.tap(CScanGpsDlg::kFinishButton);
    });
    CGpsSetupDlg setup;
    EXPECT_EQ(setup.DoModal(), IDOK);
    EXPECT_EQ(script.shown(), (std::vector<UINT>{CGpsSetupDlg::IDD, CScanGpsDlg::IDD}));
    EXPECT_EQ(Opened().front(), 7) << "the sibling program's port is tried first";
    EXPECT_EQ(setup.m_port, 7);
    EXPECT_EQ(setup.m_speed, 4800) << "the speed the scan found it at";
    EXPECT_EQ(Receiver().GetPort(), 7);
    int baud = 0, bits = 0, stop = 0, parity = 0;
    Receiver().GetSerialParams(baud, bits, stop, parity);
    EXPECT_EQ(baud, 4800);
}

// No ports are scripted for these tests, so a scan finds no receiver.
class GpsWizardTest : public GpsSetupTest {};

// Emu is not stored at the start, which must hide the emulation choice and Cancel; OK then writes
// it as 0.
TEST_F(GpsWizardTest, WithoutEmulationOnlyTheThreeSetUpChoicesShow)
{
    Store(u"startmode", 2);
    DialogScript script;
    script.expect(CGpsWizardDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Pelmora");
        EXPECT_EQ(d.text(IDOK), u"Next>>");
        EXPECT_FALSE(d.visible(CGpsWizardDlg::kEmulationRadio));
        EXPECT_FALSE(d.visible(CGpsWizardDlg::kEmulationFileEdit));
        EXPECT_FALSE(d.visible(IDCANCEL));
        EXPECT_TRUE(d.checked(CGpsWizardDlg::kAutodetectRadio)) << "Autodetect whatever was stored";
        d.tap(CGpsWizardDlg::kSkipRadio);
        d.press_ok();
    });
    CGpsWizardDlg wizard;
    EXPECT_EQ(wizard.DoModal(), IDOK);
    // The wizard opened on Autodetect, so this 2 is what the Skip choice stores and not a value
    // left alone by chance of the radio.
    EXPECT_EQ(StoredInt(u"startmode"), 2);
    EXPECT_EQ(StoredInt(u"Emu"), 0);
}

// Runs one wizard object twice with the same typed name. After Cancel the registry must still hold
// the old track, and after OK the new one.
TEST_F(GpsWizardTest, WithEmulationTheTrackCanBeChosenAndCancelSavesNothing)
{
    Store(u"Emu", 1);
    Store(u"startmode", 3);
    StoreText(u"emdata", u"track7.txt");
    DialogScript script;
    script.expect(CGpsWizardDlg::IDD, [](DialogDriver& d) {
        EXPECT_TRUE(d.visible(CGpsWizardDlg::kEmulationRadio));
        EXPECT_TRUE(d.visible(IDCANCEL));
        // With emulation available the stored mode 3 selects its radio button, whereas without it
        // the wizard opened on Autodetect.
        EXPECT_TRUE(d.checked(CGpsWizardDlg::kEmulationRadio));
        EXPECT_EQ(d.text(CGpsWizardDlg::kEmulationFileEdit), u"track7.txt");
        d.set_text(CGpsWizardDlg::kEmulationFileEdit, u"walk.txt");
        d.press_cancel();
    });
    script.expect(CGpsWizardDlg::IDD, [](DialogDriver& d) {
        d.set_text(CGpsWizardDlg::kEmulationFileEdit, u"walk.txt");
        d.press_ok();
    });
    CGpsWizardDlg wizard;
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    CString track;
    CRegSettings().QueryString(u"emdata", track);
    EXPECT_EQ(track, u"track7.txt");
    EXPECT_EQ(wizard.DoModal(), IDOK);
    CRegSettings().QueryString(u"emdata", track);
    EXPECT_EQ(track, u"walk.txt");
    EXPECT_EQ(StoredInt(u"startmode"), 3);
}

// Four dialogs must appear in just this order, each callback closing its own so that the loop can
// go on.
TEST_F(GpsWizardTest, TheFirstRunLoopLeadsToTheChosenDialogs)
{
    // Manual set-up cancelled brings the wizard back; Autodetect then scans
    // (no receiver anywhere) and ends the loop.
    DialogScript script;
    script.expect(CGpsWizardDlg::IDD, [](DialogDriver& d) {
        d.tap(CGpsWizardDlg::kManualRadio);
        d.press_ok();
    });
    script.expect(CGpsSetupDlg::IDD, [](DialogDriver& d) { d.press_cancel(); });
    script.expect(CGpsWizardDlg::IDD, [](DialogDriver& d) {
        d.tap(CGpsWizardDlg::kAutodetectRadio);
        d.press_ok();
    });
    script.expect(CScanGpsDlg::IDD, [](DialogDriver& d) {
        EXPECT_TRUE(platform::testing::run_until([&] { return d.enabled(CScanGpsDlg::kFinishButton); }));
        d.tap(CScanGpsDlg::kFinishButton);
    });
    // The scan's failure message is queued in advance with its exact text, buttons and answer,
    // since it appears while RunFirstRunWizard is still running.
    session_.message_boxes().expect(
        {u"Can't find GPS.\r\nPossibly this GPS receiver is not supported", u"Error", MB_OK | MB_ICONSTOP, IDOK});
    CGpsSetupFirstRunDialogs dialogs;
    CGpsSetupDlg setup;
    // IDOK although no receiver was found: an Autodetect scan that was finished ends the loop,
    // while the cancelled manual set-up did not.
    EXPECT_EQ(RunFirstRunWizard(dialogs, setup), IDOK);
    // Nothing left pending proves that the wizard came back the second time and that the scan was
    // opened.
    EXPECT_EQ(script.pending(), 0u);
    // 0 is the mode stored for Autodetect, the choice of the wizard's second round.
    EXPECT_EQ(StoredInt(u"startmode"), 0);
    EXPECT_EQ(StoredInt(u"aport_init"), std::nullopt) << "nothing found, nothing stored";
}

} // namespace
