/*
 * Carries two overlay switches between the registry, the members and the check boxes; Cancel
 * leaves the registry as it was.
 */
#include "app/show_dlg.h"

#include "app/dialog_settings.h"

CShowDlg::CShowDlg(CWnd* parent) : CDialog(IDD, parent) {}

CShowDlg::~CShowDlg() = default;

void CShowDlg::LoadSettings()
{
    m_satellites = LoadSetting(settings::GpsSatellites);
    m_speedBox = LoadSetting(settings::SpeedBox);
}

void CShowDlg::SaveSettings() const
{
    SaveSetting(settings::GpsSatellites, m_satellites);
    SaveSetting(settings::SpeedBox, m_speedBox);
}

void CShowDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kSatellitesCheck, m_satellites);
    DDX_Check(dx, kSpeedBoxCheck, m_speedBox);
}

void CShowDlg::OnOK()
{
    CDialog::OnOK();
    // Follows the base OnOK, whose data exchange copies the check boxes into the members saved
    // here.
    SaveSettings();
}
