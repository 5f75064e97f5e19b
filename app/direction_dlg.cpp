#include "app/direction_dlg.h"

#include "app/dialog_settings.h"

#include <cmath>

void CDirectionDlg::LoadSettings()
{
    m_elevation = LoadSetting(settings::ViewElevation);
    m_azimuth = LoadSetting(settings::ViewAzimuth);
}

void CDirectionDlg::SaveSettings() const
{
    SaveSetting(settings::ViewElevation, m_elevation);
    SaveSetting(settings::ViewAzimuth, m_azimuth);
}

void CDirectionDlg::TruncateToWholeDegrees()
{
    m_azimuth = std::trunc(m_azimuth);
    m_elevation = std::trunc(m_elevation);
}
