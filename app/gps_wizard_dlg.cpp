/*
 * Asks how the GPS is to be set up and keeps the answer in the settings. Each opening reads them
 * again, so members changed beforehand are lost unless saved.
 */
#include "app/gps_wizard_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

CGpsWizardDlg::CGpsWizardDlg(CWnd* parent) : CDialog(IDD, parent) {}

CGpsWizardDlg::~CGpsWizardDlg() = default;

void CGpsWizardDlg::LoadSettings()
{
    m_startMode = LoadIndexSetting(settings::WizardStartMode, kStartModes);
    GetAppData()->m_settings.GetString(settings::EmulationTrack.name, m_emulationFile,
                                       settings::EmulationTrack.default_value);
    m_emu = LoadSetting(settings::EmulationOffered);
}

void CGpsWizardDlg::SaveSettings() const
{
    SaveSetting(settings::WizardStartMode, m_startMode);
    GetAppData()->m_settings.SetString(settings::EmulationTrack.name, m_emulationFile);
    SaveSetting(settings::EmulationOffered, m_emu);
}

void CGpsWizardDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, kAutodetectRadio, m_startMode);
    DDX_Text(dx, kEmulationFileEdit, m_emulationFile);
}

BOOL CGpsWizardDlg::OnInitDialog()
{
    LoadSettings();
    // Done before the base call hands the mode to the radio buttons, so a stored Emulation cannot
    // select a hidden one; a stored Skip opens as Autodetect too.
    if (m_emu == 0)
        m_startMode = 0;
    CDialog::OnInitDialog();
    const int show = m_emu != 0 ? SW_SHOW : SW_HIDE;
    for (int id : {kEmulationRadio, kEmulationFileEdit, static_cast<int>(IDCANCEL)}) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show);
    }
    return TRUE;
}

void CGpsWizardDlg::OnOK()
{
    // The exchange in the base call fills the mode and track name that are saved next.
    CDialog::OnOK();
    SaveSettings();
}
