/*
 * Turns the two choices of the options dialog into an update period and a unit system. Loading and
 * OK both end in ApplyUnits, so the shared units object follows the choice. Only the table indexes
 * are saved; the seconds are looked up again from them.
 */
#include "app/misc_options_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

CMiscOptionsDlg::CMiscOptionsDlg(CWnd* parent) : CDialog(IDD, parent) {}

CMiscOptionsDlg::~CMiscOptionsDlg() = default;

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

void CMiscOptionsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kPeriodCombo, m_periodCombo);
    DDX_Radio(dx, kUsRadio, m_unitsChoice);
}

BOOL CMiscOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_periodCombo.SetCurSel(m_periodIndex);
    return TRUE;
}

void CMiscOptionsDlg::OnOK()
{
    // The base call comes first because its data exchange brings the chosen radio button into
    // m_unitsChoice, which ApplyUnits and SaveSettings then use.
    CDialog::OnOK();
    const int selection = m_periodCombo.GetCurSel();
    // An empty combo selection is -1; the earlier period then stays.
    if (selection >= 0 && selection < kPeriodChoices) {
        m_periodIndex = selection;
        m_periodSeconds = kPeriodSeconds[selection];
    }
    ApplyUnits();
    SaveSettings();
}

void CMiscOptionsDlg::ApplyUnits() const
{
    CUnits* units = GetAppData()->GetUnits();
    // The choice starts at -1, which leaves the units alone. Choice 0 selects system 3.
    if (units && m_unitsChoice >= 0 && m_unitsChoice < kUnitsChoices)
        units->SetSystem(kUnitsSystem[m_unitsChoice]);
}
