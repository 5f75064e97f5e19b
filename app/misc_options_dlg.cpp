#include "app/misc_options_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

void CMiscOptionsDlg::LoadSettings()
{
    m_unitsChoice = LoadIndexSetting(settings::UnitsChoice, kUnitsChoices);
    m_periodIndex = LoadIndexSetting(settings::UpdatePeriod, kPeriodChoices);
    m_periodSeconds = kPeriodSeconds[m_periodIndex];
    ApplyUnits();
}

void CMiscOptionsDlg::SaveSettings() const
{
    SaveSetting(settings::UnitsChoice, m_unitsChoice);
    SaveSetting(settings::UpdatePeriod, m_periodIndex);
}

void CMiscOptionsDlg::ApplyChoices(int periodSelection)
{
    if (periodSelection >= 0 && periodSelection < kPeriodChoices) {
        m_periodIndex = periodSelection;
        m_periodSeconds = kPeriodSeconds[periodSelection];
    }
    ApplyUnits();
}

void CMiscOptionsDlg::ApplyUnits() const
{
    CUnits* units = GetAppData()->GetUnits();
    if (units && m_unitsChoice >= 0 && m_unitsChoice < kUnitsChoices)
        units->SetSystem(kUnitsSystem[m_unitsChoice]);
}
