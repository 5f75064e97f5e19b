#include "app/scan_gps_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"
#include "app/port_detection.h"

#include "platform/user/message_box.h"

BEGIN_MESSAGE_MAP(CScanGpsDlg, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(kFinishButton, &CScanGpsDlg::OnFinish)
END_MESSAGE_MAP()

CScanGpsDlg::CScanGpsDlg(CWnd* parent) : CDialog(IDD, parent) {}

CScanGpsDlg::~CScanGpsDlg() = default;

int CScanGpsDlg::PreferredPort()
{
    const int port = GetPortFromSiblingSettings();
    return port != 0 ? port : FindGpsPortInActiveDrivers();
}

void CScanGpsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kFinishButton, m_finishButton);
    DDX_Control(dx, kProgressText, m_progress);
}

BOOL CScanGpsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTimer(kScanTimerId, kScanDelayMs);
    return TRUE;
}

void CScanGpsDlg::OnOK() {}

void CScanGpsDlg::OnTimer(UINT_PTR id)
{
    if (id == kScanTimerId) {
        // The scan runs once, inside this message; it pumps the messages
        // that come meanwhile, so the dialog keeps painting.
        KillTimer(kScanTimerId);
        Scan();
        m_finishButton.EnableWindow(TRUE);
    }
    CDialog::OnTimer(id);
}

void CScanGpsDlg::Scan()
{
    CGpsReceiver* receiver = GetAppData()->m_gpsReceiver.get();
    if (receiver && receiver->Scan(m_progress.m_hWnd, kScannedPorts, PreferredPort())) {
        SaveSetting(settings::PortSetUp, 1);
        SaveSetting(settings::Port, receiver->GetPort());
        // The speed the receiver answered at goes with its port, so the
        // next open of that port uses it.
        int baudRate = 0;
        int dataBits = 0;
        int stopBits = 0;
        int parity = 0;
        receiver->GetSerialParams(baudRate, dataBits, stopBits, parity);
        SaveSetting(settings::PortSpeed, baudRate);
        SaveSetting(settings::GpsOn, 1);
        return;
    }
    ::MessageBox(m_hWnd, u"Can't find GPS.\r\nPossibly this GPS receiver is not supported", u"Error",
                 MB_OK | MB_ICONSTOP);
}

void CScanGpsDlg::OnFinish() { CDialog::OnOK(); }
