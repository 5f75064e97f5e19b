#include "app/direction_dlg.h"

#include "app/dialog_settings.h"

#include <cmath>

CDirectionDlg::CDirectionDlg(CWnd* parent) : CSipDialog(IDD, parent) {}

CDirectionDlg::~CDirectionDlg() = default;

void CDirectionDlg::LoadSettings()
{
    // The view needs a direction it can turn to: an elevation outside the
    // sky and an azimuth that is no finite number take the defaults; other
    // azimuths are folded into one turn.
    m_elevation = LoadSettingWithin(settings::ViewElevation, -90.0, 90.0);
    const double azimuth = LoadSetting(settings::ViewAzimuth);
    m_azimuth = std::isfinite(azimuth) ? FoldDegrees(azimuth) : settings::ViewAzimuth.default_value;
}

void CDirectionDlg::SaveSettings() const
{
    SaveSetting(settings::ViewElevation, m_elevation);
    SaveSetting(settings::ViewAzimuth, m_azimuth);
}

void CDirectionDlg::DoDataExchange(CDataExchange* dx)
{
    CSipDialog::DoDataExchange(dx);
    DDX_Text(dx, kAzimuthEdit, m_azimuth);
    DDX_Text(dx, kElevationEdit, m_elevation);
}

BOOL CDirectionDlg::OnInitDialog()
{
    m_azimuth = std::trunc(m_azimuth);
    m_elevation = std::trunc(m_elevation);
    return CSipDialog::OnInitDialog();
}

void CDirectionDlg::OnOK()
{
    // A refused exchange may already have taken the values typed before the
    // bad one: they are put back, so that only a confirmed dialog turns the
    // view or reaches the registry.
    const double azimuth = m_azimuth;
    const double elevation = m_elevation;
    CSipDialog::OnOK();
    if (!HasEnded()) {
        m_azimuth = azimuth;
        m_elevation = elevation;
        return;
    }
    SaveSettings();
}
