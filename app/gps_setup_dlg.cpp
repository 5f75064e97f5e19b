/*
 * Edits the receiver's port, speed and stop speed and drives the receiver to match. Opening loads
 * the settings, remembers port and speed, and shows the fix state on a timer until a test takes
 * over the log box. OK stores the values and restarts the receiver if needed; Cancel goes back to
 * the opening port and speed. The receiver is fetched anew for each use, and a null one is passed
 * over.
 */
#include "app/gps_setup_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"
#include "app/reg_settings.h"
#include "app/scan_gps_dlg.h"

#include "platform/base/format.h"
#include "platform/kernel/registry.h"

namespace {

constexpr LPCTSTR kBtBrowserValue = u"BtBrowserEnabled";
constexpr int kBtAutoConnectEntries = 9;

CRegSettings BtAutoConnectEntry(int n)
{
    WCHAR key[64];
    swprintf(key, u"SOFTWARE\\Widcomm\\BtConfig\\AutoConnect\\%04d", n);
    return CRegSettings(HKEY_LOCAL_MACHINE, key);
}

template <typename... Args>
CString Formatted(LPCTSTR format, const Args&... args)
{
    CString text;
    text.Format(format, args...);
    return text;
}

LPCTSTR StateText(int state)
{
    switch (state) {
    case CGpsPosition::kNoFix: return u"No fix";
    case CGpsPosition::kFix2D: return u"2D fix";
    case CGpsPosition::kFix3D: return u"3D fix";
    default: return u"Not connected";
    }
}

} // namespace

bool WriteBtBrowserEnabled(bool enabled)
{
    bool written = true;
    // The write stands before "&& written", so a failed entry does not keep the later ones from
    // being written; one failure still makes the result false.
    for (int n = 1; n <= kBtAutoConnectEntries; ++n)
        written = BtAutoConnectEntry(n).WriteInt(kBtBrowserValue, enabled ? 1 : 0) && written;
    return written;
}

BEGIN_MESSAGE_MAP(CGpsSetupDlg, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(kTestButton, &CGpsSetupDlg::OnTest)
ON_BN_CLICKED(kScanButton, &CGpsSetupDlg::OnScan)
ON_BN_CLICKED(kSuppressBtBrowserCheck, &CGpsSetupDlg::OnSuppressBtBrowser)
ON_EN_MAXTEXT(kLogEdit, &CGpsSetupDlg::OnLogFull)
END_MESSAGE_MAP()

CGpsSetupDlg::CGpsSetupDlg(CWnd* parent) : CDialog(IDD, parent) {}

CGpsSetupDlg::~CGpsSetupDlg() = default;

CGpsReceiver* CGpsSetupDlg::Receiver() { return GetAppData()->m_gpsReceiver.get(); }

void CGpsSetupDlg::LoadSettings()
{
    m_portSetUp = LoadSetting(settings::PortSetUp);
    m_port = LoadSetting(settings::Port);
    m_speed = LoadSetting(settings::PortSpeed);
    m_stopSpeed = LoadSetting(settings::StopSpeed);
    m_portOn = LoadSetting(settings::GpsOn);
    // Loading also configures the receiver, so each opening of the dialog and each finished scan
    // passes the stored values on to it.
    ApplyToReceiver();
}

void CGpsSetupDlg::SaveSettings() const
{
    SaveSetting(settings::PortSetUp, m_portSetUp);
    SaveSetting(settings::Port, m_port);
    SaveSetting(settings::PortSpeed, m_speed);
    SaveSetting(settings::StopSpeed, m_stopSpeed);
    SaveSetting(settings::GpsOn, m_portOn);
}

void CGpsSetupDlg::ApplyToReceiver()
{
    if (CGpsReceiver* receiver = Receiver())
        receiver->Configure(m_port, m_speed, m_portOn);
}

void CGpsSetupDlg::SwitchPort(int on)
{
    m_portOn = on;
    SaveSetting(settings::GpsOn, m_portOn);
    ApplyToReceiver();
}

void CGpsSetupDlg::RestartReceiver(int port, int speed, int enabled)
{
    if (CGpsReceiver* receiver = Receiver()) {
        receiver->Configure(port, speed, enabled);
        receiver->Start(-1);
    }
}

bool CGpsSetupDlg::IsBtBrowserEnabled()
{
    int enabled = 0;
    return BtAutoConnectEntry(1).QueryInt(kBtBrowserValue, enabled) && enabled != 0;
}

void CGpsSetupDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kSpeedCombo, m_speedCombo);
    DDX_Control(dx, kPortCombo, m_portCombo);
    DDX_Control(dx, kTestButton, m_testButton);
    DDX_Control(dx, kScanButton, m_scanButton);
    DDX_Control(dx, kLogEdit, m_log);
    DDX_Control(dx, kSuppressBtBrowserCheck, m_suppressBtBrowser);
    DDX_Control(dx, kStopSpeedEdit, m_stopSpeedEdit);
    DDX_Control(dx, kStopSpeedUnit, m_stopSpeedUnit);
}

void CGpsSetupDlg::ReadSelection()
{
    // Row 0 is COM1, so row 3 gives port 4; SelectCurrent takes the 1 off again.
    const int port = m_portCombo.GetCurSel();
    if (port >= 0)
        m_port = port + 1;
    const int speed = m_speedCombo.GetCurSel();
    if (speed >= 0 && speed < static_cast<int>(kBaudRates.size()))
        m_speed = kBaudRates[static_cast<std::size_t>(speed)];
}

void CGpsSetupDlg::SelectCurrent()
{
    if (m_portCombo.GetCount() > 0)
        m_portCombo.SetCurSel(m_port - 1);
    if (m_speedCombo.GetCount() > 0) {
        // A stored speed outside the table selects nothing, and ReadSelection then keeps m_speed,
        // so 28800 would survive an OK.
        int selected = -1;
        for (std::size_t i = 0; i < kBaudRates.size(); ++i) {
            if (kBaudRates[i] == m_speed)
                selected = static_cast<int>(i);
        }
        m_speedCombo.SetCurSel(selected);
    }
}

BOOL CGpsSetupDlg::OnInitDialog()
{
    LoadSettings();
    // Taken before the dialog changes anything: OnOK compares with these two values and OnCancel
    // returns to them.
    m_portAtOpening = m_port;
    m_speedAtOpening = m_speed;
    m_monitorRunning = false;
    m_tested = false;
    CDialog::OnInitDialog();

    // The box is the opposite of the switch: checked means the browser is off.
    m_suppressBtBrowser.SetCheck(IsBtBrowserEnabled() ? BST_UNCHECKED : BST_CHECKED);
    m_log.SetLimitText(kLogLimit);

    m_speedCombo.ResetContent();
    for (int rate : kBaudRates)
        m_speedCombo.AddString(Formatted(u"%d", rate));
    m_portCombo.ResetContent();
    for (int port = 1; port <= kPorts; ++port)
        m_portCombo.AddString(Formatted(u"COM%d", port));
    // Raised after the opening values were taken, so a stored port 0 is shown as COM1 and counts
    // as changed on OK, which restarts the receiver.
    if (m_port < 1)
        m_port = 1;
    SelectCurrent();

    CString unit;
    const CString value = GetAppData()->GetUnits()->FormatSpeed(m_stopSpeed, unit);
    m_stopSpeedEdit.SetWindowText(value);
    m_stopSpeedUnit.SetWindowText(unit);

    SetTimer(kStatusTimerId, kStatusPeriodMs);
    ShowStatus();
    return TRUE;
}

void CGpsSetupDlg::OnTimer(UINT_PTR id)
{
    if (id == kStatusTimerId) {
        ShowStatus();
        return;
    }
    CDialog::OnTimer(id);
}

void CGpsSetupDlg::ShowStatus()
{
    const CGpsPosition* position = GetAppData()->m_gpsPosition.get();
    // Without a position object the box reads "Not connected (0 sats)".
    const int state = position ? position->GetState() : CGpsPosition::kNotConnected;
    const int satellites = position ? position->GetSatellitesWithSignal() : 0;
    CString text = StateText(state);
    text += Formatted(u" (%d sats)\r\n", satellites);
    m_log.SetWindowText(text);
}

void CGpsSetupDlg::OnTest()
{
    // Stays set after the monitor is stopped, so OK restarts the receiver even with port and speed
    // unchanged, and Cancel knows there is something to put back.
    m_tested = true;
    // The status stops for good: the box now shows the monitor.
    KillTimer(kStatusTimerId);
    m_testButton.EnableWindow(FALSE);
    CGpsReceiver* receiver = Receiver();
    if (m_monitorRunning) {
        m_monitorRunning = false;
        m_testButton.SetWindowText(u"Test");
        m_scanButton.EnableWindow(TRUE);
        if (receiver)
            receiver->Close();
    } else {
        m_monitorRunning = true;
        // The test runs with the entries selected now, which overwrites m_port and m_speed before
        // any OK.
        ReadSelection();
        m_testButton.SetWindowText(u"Stop");
        m_scanButton.EnableWindow(FALSE);
        // The receiver gives up its port before the new parameters are set and the monitor opens
        // the selected one.
        if (receiver)
            receiver->Close();
        m_log.SetWindowText(u"");
        if (receiver) {
            receiver->SetSerialParams(m_speed, 8, 1, 0);
            receiver->StartMonitor(m_port, m_log.m_hWnd);
        }
    }
    m_testButton.EnableWindow(TRUE);
}

// Sent when inserted text would pass kLogLimit characters; emptying the box makes room for the
// sentences that follow.
void CGpsSetupDlg::OnLogFull() { m_log.SetWindowText(u""); }

void CGpsSetupDlg::OnScan()
{
    if (CGpsReceiver* receiver = Receiver())
        receiver->SetSerialParams(4800, 8, 1, 0);
    CScanGpsDlg scan(this);
    scan.DoModal();
    // What the scan found, applied to the receiver.
    LoadSettings();
    // The base OnOK, not this class's own: that one would read the combos, which still show the
    // old selection, over the values just loaded.
    CDialog::OnOK();
}

void CGpsSetupDlg::OnOK()
{
    ReadSelection();
    CString text;
    m_stopSpeedEdit.GetWindowText(text);
    GetAppData()->GetUnits()->ParseSpeed(text, m_stopSpeed);
    CDialog::OnOK();
    // With the same port and speed, no test and a port already set up, the receiver is left alone
    // and m_portOn keeps its value, so a GPS switched off stays off. Any one of the four
    // conditions switches it on.
    if (m_tested || m_port != m_portAtOpening || m_speed != m_speedAtOpening || m_portSetUp == 0) {
        m_portOn = 1;
        RestartReceiver(m_port, m_speed, 1);
    }
    // Set after the condition above, which takes 0 as a first set-up.
    m_portSetUp = 1;
    SaveSettings();
}

void CGpsSetupDlg::OnCancel()
{
    CDialog::OnCancel();
    m_port = m_portAtOpening;
    m_speed = m_speedAtOpening;
    if (!m_tested)
        return;
    // The test left the receiver on the monitor's port: a GPS that was on gets its old port again,
    // one that was off is only closed.
    if (m_portOn != 0)
        RestartReceiver(m_port, m_speed, m_portOn);
    else if (CGpsReceiver* receiver = Receiver())
        receiver->Close();
}

// Written at the click, so Cancel does not undo it.
void CGpsSetupDlg::OnSuppressBtBrowser() { WriteBtBrowserEnabled(m_suppressBtBrowser.GetCheck() != BST_CHECKED); }
