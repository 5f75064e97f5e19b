// The GPS Setup dialog: the receiver's port and speed, the stop speed below
// which the view does not follow the course, the Bluetooth browser switch,
// a test that shows the raw sentences, and the scan for the receiver's
// port. OK restarts the receiver when something about its port changed;
// Cancel after a test puts the receiver back as it was.
#pragma once

#include "platform/framework/framework.h"

#include <array>

class CGpsReceiver;

class CGpsSetupDlg : public CDialog {
public:
    static constexpr UINT IDD = 135;
    static constexpr int kSpeedCombo = 1040;
    static constexpr int kPortCombo = 1044;
    static constexpr int kTestButton = 1039;
    static constexpr int kScanButton = 1045;
    static constexpr int kLogEdit = 1043;
    static constexpr int kSuppressBtBrowserCheck = 4008;
    static constexpr int kStopSpeedEdit = 1012;
    static constexpr int kStopSpeedUnit = 4013;

    static constexpr UINT_PTR kStatusTimerId = 110;
    static constexpr UINT kStatusPeriodMs = 900;
    static constexpr UINT kLogLimit = 10000;
    static constexpr int kPorts = 9; // COM1 to COM9
    // 24400, not 28800: the receivers' own table.
    static constexpr std::array<int, 9> kBaudRates = {1200, 2400, 4800, 9600, 19200, 24400, 33600, 38400, 57600};

    explicit CGpsSetupDlg(CWnd* parent = nullptr);
    ~CGpsSetupDlg() override;

    // "aport_init", "port", "portspeed", "spd_stop1", "port_on", then the
    // receiver is configured with them.
    void LoadSettings();
    void SaveSettings() const;
    void ApplyToReceiver();
    // The GPS switched on or off: stored at once, because the dialog reads
    // its values from the registry again each time it opens, and applied to
    // the receiver.
    void SwitchPort(int on);
    // Configures the receiver and opens its port.
    void RestartReceiver(int port, int speed, int enabled);

    // Whether the Bluetooth stack's browser is on (its first AutoConnect
    // entry; a missing one counts as off).
    static bool IsBtBrowserEnabled();

    bool m_monitorRunning = false;
    bool m_tested = false;
    int m_portAtOpening = 0;
    int m_speedAtOpening = 0;
    int m_portSetUp = 0;      // "aport_init"
    int m_portOn = 0;         // "port_on"
    double m_stopSpeed = 0.0; // m/s
    int m_port = 1;
    int m_speed = 4800;

    CComboBox m_speedCombo;
    CComboBox m_portCombo;
    CButton m_testButton;
    CButton m_scanButton;
    CEdit m_log;
    CButton m_suppressBtBrowser;
    CEdit m_stopSpeedEdit;
    CStatic m_stopSpeedUnit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnTimer(UINT_PTR id);
    void OnTest();
    void OnScan();
    void OnSuppressBtBrowser();
    void OnLogFull();

    // The selected entries into port and speed; no selection keeps them.
    void ReadSelection();
    void SelectCurrent();

    DECLARE_MESSAGE_MAP()

private:
    void ShowStatus();
    static CGpsReceiver* Receiver();
};

// The Bluetooth stack's browser switch under each of its nine AutoConnect
// entries (HKEY_LOCAL_MACHINE "SOFTWARE\Widcomm\BtConfig\AutoConnect\000n").
bool WriteBtBrowserEnabled(bool enabled);
