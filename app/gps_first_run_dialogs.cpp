/*
 * Answers the wizard loop with real dialogs. One wizard object lives across the calls, so the mode
 * chosen in RunWizard is still there for GetStartMode and SaveWizard, while each scan or manual
 * set-up gets a new dialog.
 */
#include "app/gps_first_run_dialogs.h"

#include "app/gps_setup_dlg.h"
#include "app/scan_gps_dlg.h"

CGpsSetupFirstRunDialogs::CGpsSetupFirstRunDialogs(CWnd* parent) : m_parent(parent), m_wizard(parent) {}

void CGpsSetupFirstRunDialogs::LoadWizard() { m_wizard.LoadSettings(); }

INT_PTR CGpsSetupFirstRunDialogs::RunWizard() { return m_wizard.DoModal(); }

CGpsStartMode CGpsSetupFirstRunDialogs::GetStartMode() const
{
    return static_cast<CGpsStartMode>(m_wizard.m_startMode);
}

void CGpsSetupFirstRunDialogs::RunPortScan()
{
    CScanGpsDlg scan(m_parent);
    scan.DoModal();
}

INT_PTR CGpsSetupFirstRunDialogs::RunManualSetup()
{
    CGpsSetupDlg setup(m_parent);
    return setup.DoModal();
}

void CGpsSetupFirstRunDialogs::SaveWizard() { m_wizard.SaveSettings(); }

CGpsFirstRunDialogs* GpsSetupFirstRunDialogs()
{
    static CGpsSetupFirstRunDialogs dialogs;
    return &dialogs;
}
