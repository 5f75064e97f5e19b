#include "app/planet_options_dlg.h"

#include "app/dialog_settings.h"

void CPlanetOptionsDlg::LoadSettings()
{
    m_showNames = LoadSetting(settings::PlanetNames);
}

void CPlanetOptionsDlg::SaveSettings() const
{
    SaveSetting(settings::PlanetNames, m_showNames);
}
