/*
 * Carries one registry flag into a check box when the dialog opens and back to the registry on OK.
 */
#include "app/names_options_dlg.h"

#include "app/dialog_settings.h"

CNamesOptionsDlg::CNamesOptionsDlg(UINT templateId, const DwordSetting& setting, CWnd* parent)
    : CDialog(templateId, parent), m_setting(setting)
{}

CNamesOptionsDlg::~CNamesOptionsDlg() = default;

void CNamesOptionsDlg::LoadSettings() { m_showNames = LoadSetting(m_setting); }

void CNamesOptionsDlg::SaveSettings() const { SaveSetting(m_setting, m_showNames); }

void CNamesOptionsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kShowNamesCheck, m_showNames);
}

BOOL CNamesOptionsDlg::OnInitDialog()
{
    // Loaded first, because the base call copies the member into the check box.
    LoadSettings();
    return CDialog::OnInitDialog();
}

void CNamesOptionsDlg::OnOK()
{
    CDialog::OnOK();
    // Saved last, because the base call reads the check box into m_showNames.
    SaveSettings();
}
