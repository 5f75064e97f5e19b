#include "app/show_dlg.h"

#include "app/dialog_settings.h"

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
