/*
 * Decides whether the GPS wizard is needed and runs it with the dialogs its choice leads to. Only
 * a manual set-up that did not end in IDOK goes round the loop again, and the wizard is saved on
 * every way out, cancel included.
 */
#include "app/first_run.h"

#include "app/gps_first_run_dialogs.h"
#include "app/gps_setup_dlg.h"
#include "app/gps_wizard_dlg.h"

#include "platform/user/message_box.h"

bool NeedsGpsWizard(const CGpsWizardDlg& wizard, const CGpsSetupDlg& setup)
{
    return setup.m_portSetUp == 0 || wizard.m_emu != 0;
}

void SkipGpsSetup(CGpsSetupDlg& setup)
{
    // This value makes NeedsGpsWizard answer no at the next start, unless the emulation is
    // offered.
    setup.m_portSetUp = 1;
    setup.m_portOn = 0;
    setup.SaveSettings();
}

CGpsFirstRunDialogs* ProgramFirstRunDialogs() { return GpsSetupFirstRunDialogs(); }

INT_PTR RunFirstRunWizard(CGpsFirstRunDialogs& dialogs, CGpsSetupDlg& setup)
{
    dialogs.LoadWizard();
    INT_PTR result = IDCANCEL;
    for (;;) {
        result = dialogs.RunWizard();
        if (result == IDCANCEL)
            break;
        const CGpsStartMode mode = dialogs.GetStartMode();
        if (mode == CGpsStartMode::Autodetect) {
            dialogs.RunPortScan();
            break;
        }
        if (mode == CGpsStartMode::Manual) {
            if (dialogs.RunManualSetup() != IDOK)
                continue; // the wizard shows again
            break;
        }
        if (mode == CGpsStartMode::Skip)
            SkipGpsSetup(setup);
        // Emulation: the track is opened when the main frame is created.
        break;
    }
    dialogs.SaveWizard();
    return result;
}
