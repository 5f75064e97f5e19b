#include "app/constellation_options_dlg.h"

#include "app/dialog_settings.h"

void CConstellationOptionsDlg::LoadSettings()
{
    m_showNames = LoadSetting(settings::ConstellationNames);
}

void CConstellationOptionsDlg::SaveSettings() const
{
    SaveSetting(settings::ConstellationNames, m_showNames);
}
